#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Paths/Paths.h"
#include "TidvexApp/CLI.h"
#include "TidvexApp/DisplayProbe.h"

namespace {

constexpr const char* windowProgram = "tidvex-window";

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

// The `tidvex` command: Qt Core and the engines only. Command words run here; everything
// else is the window, which lives in a program of its own that this one becomes (same
// process, same arguments, same environment), so the command line never loads the GUI.
int main(int argc, char** argv)
{
    // Test and benchmark seam: TIDVEX_SYSTEM_ROOT puts the fixed system folders
    // ("/Applications", "/Library", "/Users/Shared", ...) below another folder, so a run can
    // be pointed at a fixture together with HOME. Unset in normal use.
    if (const char* root = std::getenv("TIDVEX_SYSTEM_ROOT"); root && root[0] == '/')
        tidvex::paths::setSystemRoot(root);

    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && tidvex::CLI::knownCommands().count(args.front())) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationDomain("com.vorlune.tidvex");
        int status = tidvex::CLI::run(args, std::cout, std::cerr);
        std::cout.flush();
        return status;
    }

    // Where the window cannot open, the window toolkit would abort the process: say so
    // instead. A word that is not a command gets the command line's own answer; an
    // application for the uninstaller was meant for the window.
    if (!tidvex::DisplayProbe::windowCanOpen(args, environmentValue)) {
        if (args.empty() || tidvex::CLI::namesApplicationBundle(args.front()))
            return tidvex::CLI::noDisplay(std::cerr);
        return tidvex::CLI::unknownCommand(args.front(), std::cout, std::cerr);
    }

    const std::string program = tidvex::paths::companionProgram(windowProgram);
    if (program.empty()) {
        std::cerr << "Error: " << windowProgram << ": not found in";
        const char* separator = " ";
        for (const auto& folder : tidvex::paths::companionFolders()) {
            std::cerr << separator << folder;
            separator = ", ";
        }
        std::cerr << "\n";
        return 1;
    }
    ::execv(program.c_str(), argv);
    std::cerr << "Error: " << program << ": " << std::strerror(errno) << "\n";
    return 1;
}
