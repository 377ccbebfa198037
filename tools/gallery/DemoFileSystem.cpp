/*
 * Keeps a folder tree in memory and answers file system queries from it. Nodes are appended and
 * never removed, so a node's index stays valid and serves as its id, its folder handle and the
 * basis of its inode number. Opening the root by path gives handle 0, and deeper folders are
 * reached by name from their parent's handle. The mutex guards only the hold flag, not the nodes,
 * so build the tree before a scan on another thread reads it.
 */
#include "DemoFileSystem.h"

DemoFileSystem::DemoFileSystem(std::string rootPath) : m_rootPath(std::move(rootPath))
{
    m_nodes.push_back(Node{m_rootPath, EntryType::directory, 0, false, {}});
}

int DemoFileSystem::add(int parent, const std::string& name, EntryType type, int64_t size)
{
    m_nodes.push_back(Node{name, type, size, false, {}});
    const int id = int(m_nodes.size() - 1);
    // The child is linked by index, so `parent` must be an id returned earlier, or 0 for the root.
    m_nodes[size_t(parent)].children.push_back(id);
    return id;
}

int DemoFileSystem::folder(int parent, const std::string& name) { return add(parent, name, EntryType::directory, 4096); }
int DemoFileSystem::file(int parent, const std::string& name, int64_t size)
{
    return add(parent, name, EntryType::regular, size);
}
void DemoFileSystem::denyAccess(int folder) { m_nodes[size_t(folder)].denied = true; }

void DemoFileSystem::hold()
{
    std::lock_guard lock(m_mutex);
    m_held = true;
}

void DemoFileSystem::release()
{
    std::lock_guard lock(m_mutex);
    m_held = false;
    m_released.notify_all();
}

int DemoFileSystem::find(int parent, const char* name) const
{
    for (int child : m_nodes[size_t(parent)].children)
        if (m_nodes[size_t(child)].name == name)
            return child;
    return -1;
}

DemoFileSystem::Handle DemoFileSystem::openFolder(const std::string& path)
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked before sleeping and after each wake-up, so an unheld tree opens at
    // once.
    m_released.wait(lock, [&] { return !m_held; });
    return path == m_rootPath ? 0 : invalidHandle;
}

DemoFileSystem::Handle DemoFileSystem::openChild(Handle parent, const char* name)
{
    const int id = find(int(parent), name);
    if (id < 0 || m_nodes[size_t(id)].type != EntryType::directory)
        return invalidHandle;
    return id;
}

bool DemoFileSystem::list(Handle folder, Listing& out)
{
    out.clear();
    const Node& node = m_nodes[size_t(folder)];
    if (node.denied)
        return false;
    for (int child : node.children)
        out.add(m_nodes[size_t(child)].name, m_nodes[size_t(child)].type);
    return true;
}

bool DemoFileSystem::values(Handle folder, const char* name, Values& out)
{
    const int id = find(int(folder), name);
    if (id < 0)
        return false;
    // Cleared first so that nothing from an earlier query survives in a reused object.
    out = Values{};
    out.type = m_nodes[size_t(id)].type;
    out.hasAllocatedSize = true;
    out.allocatedSize = m_nodes[size_t(id)].size;
    out.hasIdentifier = true;
    out.device = 1;
    // Distinct for each node: id 1 gives 11, id 2 gives 12.
    out.inode = uint64_t(id) + 10;
    return true;
}
