// The privileged remover, started by the cleaning engine through pkexec.
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "Removal/AdminRemoval.h"

int main(int argc, char** argv)
{
    ::umask(077);
    // Drops the program name, so an argc of 3 gives two arguments; an argc of 0 gives an empty
    // list rather than a range that starts past its end.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto environment = [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    std::string out, err;
    const int status = tidvex::AdminRemoval::run(arguments, ::getuid(), ::geteuid(), environment, out, err);
    // Written by length, so a NUL byte in the text does not cut it short.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fflush(stdout);
    return status;
}
