#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Paths/Paths.h"
#include "Platform/FileOperations.h"
#include "Removal/HeldFolder.h"

namespace tidvex::test {

// Real file operations confined to one fixture, with single calls made to fail on purpose:
// CI runs as root, where file modes deny nothing, so permission errors come from here.
// As a safety net, removals and moves outside the fixture are refused and recorded.
class ScriptedFileOperations : public FileOperations {
public:
    explicit ScriptedFileOperations(std::string fixtureRoot) : m_fixtureRoot(std::move(fixtureRoot)) {}

    std::string home;       // injected home folder
    std::string tmp;        // temporary folder of the admin list file
    std::string data;       // data folder holding the home Trash
    std::optional<uid_t> uid;
    std::map<std::string, int> removeErrors;  // resolved path -> errno of removeItem
    std::map<std::string, int> trashErrors;  // entry's place (folder resolved) -> errno of trashHeldEntry
    std::map<std::string, uid_t> owners;      // owner overrides
    int createError = 0;                      // errno of createExclusive
    std::vector<std::optional<int64_t>> freeSpaces;  // answers of freeSpace, in turn
    std::set<std::string> unreadable;         // listDirectory / readFirstByte fail with EACCES
    // Called after each resolution with the path and the number of earlier resolutions of it.
    std::function<void(const std::string&, int)> afterResolve;
    // Called with the path when a removal or a move is asked for, before it acts: the moment
    // between the checks and the act.
    std::function<void(const std::string&)> beforeAct;

    mutable std::vector<std::string> removed, trashed, created, readAttempts;
    mutable std::vector<std::string> violations;  // operations that would have left the fixture

    std::string homeDirectory() const override { return home.empty() ? FileOperations::homeDirectory() : home; }
    uid_t userId() const override { return uid ? *uid : FileOperations::userId(); }
    std::string temporaryDirectory() const override { return tmp.empty() ? FileOperations::temporaryDirectory() : tmp; }
    std::string dataHome() const override { return data.empty() ? FileOperations::dataHome() : data; }

    std::string resolvingSymlinks(const std::string& path) const override
    {
        std::string out = FileOperations::resolvingSymlinks(path);
        int count = m_resolutions[path]++;
        if (afterResolve)
            afterResolve(path, count);
        return out;
    }

    std::optional<uid_t> ownerOf(const std::string& path) const override
    {
        if (auto it = owners.find(path); it != owners.end())
            return it->second;
        return FileOperations::ownerOf(path);
    }

    // The real tree, with the owner overrides.
    bool holdsOtherUsersEntry(const std::string& path, uid_t uid) const override
    {
        auto owner = ownerOf(path);
        if (owner && *owner != uid)
            return true;
        if (!owner || !paths::isDirectory(path))
            return false;
        for (const auto& name : paths::entryNames(path))
            if (holdsOtherUsersEntry(paths::append(path, name), uid))
                return true;
        return false;
    }

    std::error_code removeItem(const std::string& path, const TreeRemover::Options& options = {}) override
    {
        if (beforeAct)
            beforeAct(path);
        if (!insideFixture(path)) {
            violations.push_back("remove " + path);
            return std::error_code(EPERM, std::generic_category());
        }
        if (auto it = removeErrors.find(path); it != removeErrors.end())
            return std::error_code(it->second, std::generic_category());
        removed.push_back(path);
        return FileOperations::removeItem(path, options);
    }

    std::error_code trashHeldEntry(const HeldFolder& held, const std::optional<EntryIdentity>& expected) override
    {
        const std::string path = held.path();
        if (beforeAct)
            beforeAct(path);
        if (!insideFixture(path)) {
            violations.push_back("trash " + path);
            return std::error_code(EPERM, std::generic_category());
        }
        if (auto it = trashErrors.find(path); it != trashErrors.end())
            return std::error_code(it->second, std::generic_category());
        trashed.push_back(path);
        return FileOperations::trashHeldEntry(held, expected);
    }

    std::error_code removeHeldFile(const HeldFolder& held, const std::optional<EntryIdentity>& expected) override
    {
        const std::string path = held.path();
        if (beforeAct)
            beforeAct(path);
        if (!insideFixture(path)) {
            violations.push_back("remove " + path);
            return std::error_code(EPERM, std::generic_category());
        }
        return FileOperations::removeHeldFile(held, expected);
    }

    std::optional<int64_t> freeSpace(const std::string& path, std::error_code& error) const override
    {
        if (m_freeSpaceIndex >= freeSpaces.size())
            return FileOperations::freeSpace(path, error);
        auto answer = freeSpaces[m_freeSpaceIndex++];
        error = answer ? std::error_code() : std::error_code(EIO, std::generic_category());
        return answer;
    }

    std::error_code createExclusive(const std::string& path, const std::string& bytes) override
    {
        if (createError)
            return std::error_code(createError, std::generic_category());
        if (!insideFixture(path)) {
            violations.push_back("create " + path);
            return std::error_code(EPERM, std::generic_category());
        }
        created.push_back(path);
        return FileOperations::createExclusive(path, bytes);
    }

    std::error_code listDirectory(const std::string& path) const override
    {
        readAttempts.push_back(path);
        if (unreadable.count(path))
            return std::error_code(EACCES, std::generic_category());
        return FileOperations::listDirectory(path);
    }

    std::error_code readFirstByte(const std::string& path) const override
    {
        readAttempts.push_back(path);
        if (unreadable.count(path))
            return std::error_code(EACCES, std::generic_category());
        return FileOperations::readFirstByte(path);
    }

private:
    bool insideFixture(const std::string& path) const
    {
        // A folder that does not exist (any more) is judged by what exists of it.
        const std::string real = FileOperations::resolvingSymlinks(paths::parent(path));
        return paths::isStrictlyInside(path, m_fixtureRoot) && paths::isStrictlyInside(real, m_fixtureRoot);
    }

    std::string m_fixtureRoot;
    mutable std::map<std::string, int> m_resolutions;
    mutable size_t m_freeSpaceIndex = 0;
};

}  // namespace tidvex::test
