#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>

namespace tidvex::fuzz {

std::string scratchFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tidvex-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            broken("a scratch folder can be made");
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return pattern;
    }();
    return folder;
}

}  // namespace tidvex::fuzz
