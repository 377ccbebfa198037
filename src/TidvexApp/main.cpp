#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Logic/Utilities/CLI.h"
#include "Platform/Paths.h"

int main(int argc, char** argv)
{
    // Test and benchmark seam: TIDVEX_SYSTEM_ROOT puts the fixed system folders
    // ("/Applications", "/Library", "/Users/Shared", ...) below another folder, so a run can
    // be pointed at a fixture together with HOME. Unset in normal use.
    if (const char* root = std::getenv("TIDVEX_SYSTEM_ROOT"); root && root[0] == '/')
        tidvex::paths::setSystemRoot(root);

    // Command words are dispatched before any GUI object exists, so the command line runs
    // without a display.
    if (argc >= 2 && tidvex::CLI::knownCommands().count(argv[1])) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationDomain("com.vorlune.tidvex");
        std::vector<std::string> args(argv + 1, argv + argc);
        int status = tidvex::CLI::run(args, std::cout, std::cerr);
        std::cout.flush();
        return status;
    }
    // The window application comes with the screens; until then the usage text is shown.
    tidvex::CLI::printUsage(std::cout);
    return 0;
}
