#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tidvex {

// The command-line mode of the program: `tidvex <command> [options]`. Keeps no state
// between commands; the scan and disk work runs on worker threads, never needing the
// calling thread's event loop.
class CLI {
public:
    // One scanned category: display name, item count, total bytes.
    struct ScanRow {
        std::string category;
        int64_t items = 0;
        int64_t bytes = 0;
    };

    // The command words the entry hands to run().
    static const std::set<std::string>& knownCommands();

    // Runs one command with the arguments after the executable's path and returns the exit
    // status (0, or 1 for an unknown command, option or category, or an extra word after
    // the command). The entry exits with it.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // A word that is not a command, where no window can open to take it, and the last branch
    // of run(): "Error: Unknown command: <word>" on `err`, the usage on `out`; answers the
    // exit status 1.
    static int unknownCommand(const std::string& word, std::ostream& out, std::ostream& err);
    // No command word and no display for the window: one error line on `err`; answers 1.
    static int noDisplay(std::ostream& err);
    // Whether an argument is one the window takes rather than a mistyped word: an
    // application bundle to open in the uninstaller, a path or a file: URL whose last
    // component (a trailing "/" aside) ends in ".app".
    static bool namesApplicationBundle(const std::string& argument);

    // Text as it may reach a terminal: control characters (C0, DEL, C1), the bidirectional
    // embedding, override and isolate controls (U+202A-U+202E, U+2066-U+2069) and bytes that
    // are not UTF-8 become "?", one character each, so names cannot move the cursor, reverse
    // a row or forge rows.
    static std::string printable(const std::string& text);
    // Text as a JSON string's contents: quotes, backslashes and control characters escaped.
    static std::string jsonEscaped(const std::string& text);

    static void printUsage(std::ostream& out);
    static void printVersion(std::ostream& out);
    // Rows as given, not sorted.
    static void printTable(const std::vector<ScanRow>& rows, std::ostream& out);
    static void printJSON(const std::vector<ScanRow>& rows, std::ostream& out);
    // The argument after the first occurrence of `option`, when there is one.
    static std::optional<std::string> extractValue(const std::string& option, const std::vector<std::string>& args);

private:
    // An unknown option or an extra word after the command: the error line and the usage on
    // `err`. Absent when the arguments are acceptable.
    static std::optional<int> refuseArguments(const std::vector<std::string>& arguments, std::ostream& err);
    static int handleScan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void handleDiskInfo(std::ostream& out);
    static void handleList(std::ostream& out);
};

}  // namespace tidvex
