#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "SpaceLens/SpaceLensFileSystem.h"

// An in-memory folder tree for the gallery's Space Lens pictures: realistic sizes without
// writing gigabytes. Can hold a scan at its start until released (the scanning picture).
class DemoFileSystem : public tidvex::SpaceLensFileSystem {
public:
    explicit DemoFileSystem(std::string rootPath);

    int folder(int parent, const std::string& name);
    int file(int parent, const std::string& name, int64_t size);
    void denyAccess(int folder);

    // Scans wait at the root until release().
    void hold();
    void release();

    Handle openFolder(const std::string& path) override;
    Handle openChild(Handle parent, const char* name) override;
    void close(Handle) override {}
    bool list(Handle folder, Listing& out) override;
    bool values(Handle folder, const char* name, Values& out) override;
    std::vector<MountPoint> mountPoints() override { return {}; }
    std::string canonicalPath(const std::string& path) override { return path; }

private:
    struct Node {
        std::string name;
        EntryType type = EntryType::regular;
        int64_t size = 0;
        bool denied = false;
        std::vector<int> children;
    };
    int add(int parent, const std::string& name, EntryType type, int64_t size);
    int find(int parent, const char* name) const;

    std::string m_rootPath;
    std::deque<Node> m_nodes;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};
