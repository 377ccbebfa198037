#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "SpaceLens/SpaceLensFileSystem.h"

namespace tidvex::test {

// An in-memory tree behind the Space Lens file-system seam, for what root cannot fake on a
// real disk: entries whose values cannot be read, folders that cannot be opened or listed,
// exact allocated sizes, mount tables and the clock. Built before the scan, read-only during it.
class FakeSpaceLensFileSystem : public SpaceLensFileSystem {
public:
    struct Node {
        std::string name;
        EntryType type = EntryType::regular;
        int64_t size = 0;
        bool hasSize = true;
        uint64_t links = 1;
        uint64_t inode = 0;
        bool unreadableValues = false;  // listed without a type, values fail
        bool unopenable = false;
        bool unlistable = false;
        std::vector<int> children;
        mutable std::atomic<int> listCount{0};
    };

    explicit FakeSpaceLensFileSystem(std::string rootPath = "/fake") : m_rootPath(std::move(rootPath))
    {
        m_nodes.emplace_back();
        m_nodes[0].type = EntryType::directory;
        m_nodes[0].name = m_rootPath;
    }

    static constexpr int root = 0;
    const std::string& rootPath() const { return m_rootPath; }

    int folder(int parent, const std::string& name) { return add(parent, name, EntryType::directory, 0); }
    int file(int parent, const std::string& name, int64_t size) { return add(parent, name, EntryType::regular, size); }
    int symlink(int parent, const std::string& name, int64_t size = 0)
    {
        return add(parent, name, EntryType::symlink, size);
    }
    // Another name for the file `target` (same inode, link count raised on both).
    int hardLink(int parent, const std::string& name, int target)
    {
        int id = add(parent, name, EntryType::regular, m_nodes[size_t(target)].size);
        m_nodes[size_t(id)].inode = m_nodes[size_t(target)].inode;
        m_nodes[size_t(target)].links += 1;
        m_nodes[size_t(id)].links = m_nodes[size_t(target)].links;
        return id;
    }
    Node& node(int id) { return m_nodes[size_t(id)]; }

    std::vector<MountPoint> mounts;
    // Advanced after every reading, so the throttle can be tested without sleeping.
    std::atomic<int64_t> clock{0};
    int64_t tickPerNow = 0;
    // Called with the entry's name on every values() call.
    std::function<void(const std::string&)> onValues;

    int openHandles() const { return m_open.load(); }

    Handle openFolder(const std::string& path) override
    {
        if (path != m_rootPath || m_nodes[0].unopenable)
            return invalidHandle;
        ++m_open;
        return 0;
    }
    Handle openChild(Handle parent, const char* name) override
    {
        int id = find(int(parent), name);
        if (id < 0 || m_nodes[size_t(id)].type != EntryType::directory || m_nodes[size_t(id)].unopenable)
            return invalidHandle;
        ++m_open;
        return id;
    }
    void close(Handle handle) override
    {
        if (handle != invalidHandle)
            --m_open;
    }
    bool list(Handle folder, Listing& out) override
    {
        const Node& n = m_nodes[size_t(folder)];
        n.listCount++;
        out.clear();
        if (n.unlistable)
            return false;
        for (int child : n.children) {
            const Node& c = m_nodes[size_t(child)];
            out.add(c.name, c.unreadableValues ? EntryType::unknown : c.type);
        }
        return true;
    }
    bool values(Handle folder, const char* name, Values& out) override
    {
        if (onValues)
            onValues(name);
        int id = find(int(folder), name);
        if (id < 0 || m_nodes[size_t(id)].unreadableValues)
            return false;
        const Node& n = m_nodes[size_t(id)];
        out = Values{};
        out.type = n.type;
        out.hasAllocatedSize = n.hasSize;
        out.allocatedSize = n.size;
        out.linkCount = n.links;
        out.hasIdentifier = true;
        out.device = 1;
        out.inode = n.inode;
        return true;
    }
    std::vector<MountPoint> mountPoints() override { return mounts; }
    std::string canonicalPath(const std::string& path) override { return path; }
    int64_t nowNanoseconds() override { return clock.fetch_add(tickPerNow); }

private:
    int add(int parent, const std::string& name, EntryType type, int64_t size)
    {
        m_nodes.emplace_back();
        const int id = int(m_nodes.size() - 1);
        Node& n = m_nodes.back();
        n.name = name;
        n.type = type;
        n.size = size;
        n.inode = uint64_t(id) + 100;
        m_nodes[size_t(parent)].children.push_back(id);
        return id;
    }
    int find(int parent, const char* name) const
    {
        for (int child : m_nodes[size_t(parent)].children)
            if (m_nodes[size_t(child)].name == name)
                return child;
        return -1;
    }

    std::string m_rootPath;
    std::deque<Node> m_nodes;  // nodes never move once added
    std::atomic<int> m_open{0};
};

}  // namespace tidvex::test
