#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>

namespace tidvex::fuzz {

std::string scratchFolder()
{
    // Never destroyed: the exit handler that removes the folder runs after static strings go.
    static const std::string* folder = [] {
        const char* base = std::getenv("TMPDIR");
        auto* made = new std::string(std::string(base && *base ? base : "/tmp") + "/tidvex-fuzz-XXXXXX");
        if (!::mkdtemp(made->data()))
            broken("a scratch folder can be made");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return made;
    }();
    return *folder;
}

}  // namespace tidvex::fuzz
