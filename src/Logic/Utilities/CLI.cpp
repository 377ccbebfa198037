/*
 * Picks one command from the first argument, writes its text to the given output stream and turns
 * the outcome into an exit status. An empty argument list prints the usage and counts as success,
 * while an unknown word puts a message on the error stream, prints the usage and gives 1. The
 * category names in the usage come from the category table, so a new scannable category shows up
 * there by itself.
 */
#include "Logic/Utilities/CLI.h"

#include <ostream>

#include "Logic/Scanning/AppInfoFetcher.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Models/CleaningCategory.h"
#include "Platform/ByteCountFormatter.h"

namespace tidvex {

const std::set<std::string>& CLI::knownCommands()
{
    // These words must match the comparisons in run(): one added only here would still end there
    // as an unknown command. The set is built on the first call and lives until exit, so the
    // returned reference stays valid.
    static const std::set<std::string> words{"scan",    "disk-info", "list",      "help", "--help",
                                             "-h",      "version",   "--version", "-v"};
    return words;
}

int CLI::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        printUsage(out);
        return 0;
    }
    const std::string& command = arguments.front();
    // Skipping the first element is valid because the empty list has already returned: {"scan",
    // "--json"} passes on {"--json"}.
    if (command == "scan")
        return handleScan(std::vector<std::string>(arguments.begin() + 1, arguments.end()), out, err);
    if (command == "disk-info") {
        handleDiskInfo(out);
        return 0;
    }
    if (command == "list") {
        handleList(out);
        return 0;
    }
    if (command == "help" || command == "--help" || command == "-h") {
        printUsage(out);
        return 0;
    }
    if (command == "version" || command == "--version" || command == "-v") {
        printVersion(out);
        return 0;
    }
    // The flush sends the message out before the usage, which goes to a different stream.
    err << "Error: " << "Unknown command: " << command << "\n" << std::flush;
    printUsage(out);
    return 1;
}

void CLI::printUsage(std::ostream& out)
{
    std::string names;
    for (auto c : Category::scannable()) {
        if (!names.empty())
            names += ", ";
        names += Category::rawValue(c);
    }
    out << "Tidvex CLI\n"
           "\n"
           "Usage: tidvex <command> [options]\n"
           "\n"
           "Commands:\n"
           "  scan                    Scan all categories\n"
           "  scan --category <name>  Scan a specific category\n"
           "  scan --json             Output as JSON\n"
           "  disk-info               Show disk usage\n"
           "  list                    List installed apps\n"
           "  version                 Show version\n"
           "  help                    Show this help\n"
           "\n"
           "Categories:\n"
           "  "
        << names << "\n";
}

void CLI::printVersion(std::ostream& out)
{
#ifdef TIDVEX_VERSION
    // A build that defines TIDVEX_VERSION must make it a string literal, since it is used as one
    // here.
    const char* version = TIDVEX_VERSION;
#else
    const char* version = "2.0.0";
#endif
    out << "Tidvex " << version << "\n";
}

// The scan, disk and list commands are completed with their engines.
int CLI::handleScan(const std::vector<std::string>&, std::ostream&, std::ostream& err)
{
    err << "Error: scan is not available yet\n";
    return 1;
}

void CLI::handleDiskInfo(std::ostream&) {}

void CLI::handleList(std::ostream& out)
{
    const auto apps = AppInfoFetcher::shared().fetchInstalledApps();
    out << "Installed Apps (" << apps.size() << "):\n";
    for (const auto& app : apps)
        out << "  " << paddedOrCut(app.appName, 35) << " " << paddedOrCut(formatFileBytes(app.size), 12) << " "
            << app.bundleIdentifier << "\n";
}

}  // namespace tidvex
