// The desktop Trash's bookkeeping: the folder-size cache ("directorysizes") rewritten without
// an entry's lines, and the entry's info file found from its name. The input is the entry's
// name, a NUL, then the cache's bytes.
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "Paths/Paths.h"
#include "Removal/HomeTrash.h"

using namespace tidvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string name = split == std::string::npos ? input : input.substr(0, split);
    const std::string cache = split == std::string::npos ? std::string() : input.substr(split + 1);

    // The rewrite drops every line for the name and nothing else: a second pass drops nothing,
    // and no kept byte was not in the cache.
    if (const auto kept = HomeTrash::withoutLinesFor(cache, name)) {
        fuzz::expect(kept->size() < cache.size(), "a dropped line makes the cache shorter");
        fuzz::expect(!HomeTrash::withoutLinesFor(*kept, name), "every line for the name is dropped at once");
    }

    // The same through the file, in a Trash folder of its own.
    const std::string home = fuzz::scratchFolder() + "/home";
    const std::string trash = HomeTrash::folder(home);
    static const bool made = [&] {
        for (const std::string& folder :
             {home, home + "/.local", home + "/.local/share", trash, trash + "/files", trash + "/info"})
            ::mkdir(folder.c_str(), 0700);
        return true;
    }();
    (void)made;
    {
        std::ofstream out(trash + "/directorysizes", std::ios::binary | std::ios::trunc);
        out << cache;
    }
    if (!HomeTrash::dropDirectorySize(trash, name)) {
        std::ifstream in(trash + "/directorysizes", std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzz::expect(after == HomeTrash::withoutLinesFor(cache, name).value_or(cache), "the file holds the rewrite");
    }

    // An entry directly in "files" has its info file directly in "info", named after it.
    const std::string entryPath = HomeTrash::filesFolder(home) + "/" + name;
    if (const auto entry = HomeTrash::entryOf(entryPath, {home})) {
        fuzz::expect(entry->trashFolder == trash, "the entry's Trash is the home Trash");
        const std::string info = entry->infoFile();
        fuzz::expect(paths::parent(info) == trash + "/info", "the info file lies directly in the info folder");
        fuzz::expect(paths::lastComponent(info) == entry->name + ".trashinfo",
                     "the info file is named after the entry");
    }
    return 0;
}
