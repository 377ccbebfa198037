#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace tidvex {

// The command-line mode of the program: `tidvex <command> [options]`.
class CLI {
public:
    // The command words the entry hands to run().
    static const std::set<std::string>& knownCommands();

    // Runs one command with the arguments after the executable's path and returns the exit
    // status (0, or 1 for an unknown command or category). The entry exits with it.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    static void printUsage(std::ostream& out);
    static void printVersion(std::ostream& out);

private:
    static int handleScan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void handleDiskInfo(std::ostream& out);
    static void handleList(std::ostream& out);
};

}  // namespace tidvex
