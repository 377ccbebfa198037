/*
 * Turns a list of argument words into one command's printed output and an exit status. run() has
 * refuseArguments() check the words after a known command, then dispatches to a handler; a word
 * that matches no command ends in unknownCommand(). Scan rows and disk figures are gathered on
 * thread pools that the handler waits for before it prints. Command-line words echoed in errors
 * and category names in the table pass through printable(), while the JSON form passes its
 * category names through jsonEscaped().
 */
#include "TidvexApp/CLI.h"

#include <QString>
#include <QThreadPool>
#include <algorithm>
#include <mutex>
#include <ostream>

#include "Logic/Scanning/AppInfoFetcher.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Models/CleaningCategory.h"
#include "Models/DiskInfo.h"
#include "Paths/Paths.h"
#include "Platform/ByteCountFormatter.h"
#include "Services/ScanEngine.h"

// Everything the command words print stays English whatever the interface language:
// scripts parse it. No translator is installed here and no text is looked up.
namespace tidvex {

namespace {
// Declared here because printUsage() needs it before its definition further down; both unnamed
// namespaces are the same one, so the declaration and the definition meet.
std::string scannableNames();
}

// This set and the branches of run() have to change together: a word listed here without a branch
// ends as an unknown command, and a branch whose word is absent here skips the argument check.
const std::set<std::string>& CLI::knownCommands()
{
    static const std::set<std::string> words{"scan",    "disk-info", "list",      "help", "--help",
                                             "-h",      "version",   "--version", "-v"};
    return words;
}

int CLI::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // No arguments counts as a request for help, not an error; returning here also keeps front()
    // below valid.
    if (arguments.empty()) {
        printUsage(out);
        return 0;
    }
    const std::string& command = arguments.front();
    // The check runs before any handler, so a mistyped option never starts a scan. An unknown
    // command skips it and is reported as such by the last branch, not as a bad argument.
    if (knownCommands().count(command))
        if (auto status = refuseArguments(arguments, err))
            return *status;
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
    return unknownCommand(command, out, err);
}

// Stops at the first unacceptable word and reports that one alone. Only scan takes options, so
// "list --json" gives "Unknown option '--json'" and "list foo" gives "Unexpected argument 'foo'".
// The list must not be empty, since front() is read as the command.
std::optional<int> CLI::refuseArguments(const std::vector<std::string>& arguments, std::ostream& err)
{
    const bool scan = arguments.front() == "scan";
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (scan && word == "--json")
            continue;
        if (scan && word == "--category") {
            ++i;  // its value, whatever it reads; a missing one scans every category
            continue;
        }
        // The empty() test keeps front() off an empty word, which is then reported as an
        // unexpected argument.
        if (!word.empty() && word.front() == '-')
            err << "Error: Unknown option '" << printable(word) << "'\n";
        else
            err << "Error: Unexpected argument '" << printable(word) << "'\n";
        printUsage(err);
        err.flush();
        return 1;
    }
    return std::nullopt;
}

int CLI::unknownCommand(const std::string& word, std::ostream& out, std::ostream& err)
{
    // The error is flushed before the usage goes to the other stream, so the two keep this order
    // when both end at one terminal.
    err << "Error: "
        << "Unknown command: " << printable(word) << "\n"
        << std::flush;
    printUsage(out);
    out.flush();
    return 1;
}

bool CLI::namesApplicationBundle(const std::string& argument)
{
    // The window's test (AppDelegate::uninstallApp): the extension of the folder's name
    // ("x.app"; ".app" alone is a hidden folder's name).
    return paths::extension(argument) == "app";
}

int CLI::noDisplay(std::ostream& err)
{
    err << "Error: No display to open the window on. The command words (scan, disk-info, list, version, help) "
           "work without one; see 'tidvex help'.\n"
        << std::flush;
    return 1;
}

// Decodes one character at a time and either copies its bytes or puts a single "?" in their place.
// Bytes C2 9B decode to 2 << 6 | 0x1B = 0x9B, a C1 control, so two bytes become one "?"; E2 80 AE
// decodes to U+202E and is replaced the same way.
std::string CLI::printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += (byte < 0x20 || byte == 0x7F) ? '?' : char(byte);
            ++i;
            continue;
        }
        // One well-formed UTF-8 sequence (no overlong forms, no surrogates), else one "?"
        // for the byte.
        size_t length = 0;
        // The lead byte gives the length and its own payload bits. C0, C1, F5 to FF and a
        // continuation byte without a lead match no branch, leave length at 0 and are refused
        // below.
        char32_t code = 0;
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            code = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            code = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            code = byte & 0x07;
        }
        // The bounds test comes before the loop, so a sequence cut off by the end of the text is
        // not read past its last byte.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // C2 as the lowest two-byte lead already rules out overlong pairs, so just the longer
        // forms need a range test: E0 80 80 decodes to 0, below 0x800, and is refused.
        if (valid)
            valid = !(length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) &&
                    !(length == 4 && (code < 0x10000 || code > 0x10FFFF));
        if (!valid) {
            out += '?';
            // Moves on by one byte, not by the expected length, so a good character right after a
            // broken lead is kept: C3 followed by "a" gives "?a".
            ++i;
            continue;
        }
        const bool bidirectionalControl = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
        if ((code >= 0x80 && code <= 0x9F) || bidirectionalControl)
            out += '?';
        else
            out.append(text, i, length);
        i += length;
    }
    return out;
}

std::string CLI::jsonEscaped(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, because where char is signed the bytes of multi-byte characters would be
        // negative and pass the < 0x20 test.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

void CLI::printUsage(std::ostream& out)
{
    const std::string names = scannableNames();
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
    const char* version = TIDVEX_VERSION;
#else
    const char* version = "2.0.0";
#endif
    out << "Tidvex " << version << "\n";
}

namespace {

std::string scannableNames()
{
    std::string names;
    for (auto c : Category::scannable()) {
        if (!names.empty())
            names += ", ";
        names += Category::rawValue(c);
    }
    return names;
}

// Length in characters: UTF-8 continuation bytes do not start a character.
size_t characterCount(const std::string& text)
{
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Pads with blanks or cuts to exactly `width` characters, never inside a character.
std::string padOrCut(const std::string& text, size_t width)
{
    // Counts characters at their first byte and cuts where the first one too many begins, so the
    // last one kept has all its continuation bytes: "aéb" at width 2 gives "aé". After the loop
    // the count is at most `width`, so the subtraction cannot wrap around.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == width)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text + std::string(width - characters, ' ');
}

// Counts longer than the column widen it rather than lose digits.
std::string padCount(int64_t count)
{
    std::string digits = std::to_string(count);
    // Left-aligned: 42 is followed by three blanks, while 123456 stays six characters and pushes
    // the size column one place to the right.
    return characterCount(digits) >= 5 ? digits : padOrCut(digits, 5);
}

}  // namespace

std::optional<std::string> CLI::extractValue(const std::string& option, const std::vector<std::string>& args)
{
    // An option standing last has no value and reads as absent, which handleScan() takes as no
    // category filter.
    auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end() || it + 1 == args.end())
        return std::nullopt;
    return *(it + 1);
}

int CLI::handleScan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    const std::optional<std::string> wanted = extractValue("--category", args);

    ScanEngine engine;  // one engine serves every category of this run

    std::vector<CleaningCategory> categories = Category::scannable();
    if (wanted) {
        // Names compare without case or blanks: "A B", "a b" and "ab" all give the key "ab", so a
        // name with blanks can be typed without quoting.
        auto key = [](const std::string& name) {
            return QString::fromStdString(name).toLower().remove(QLatin1Char(' '));
        };
        const QString wantedKey = key(*wanted);
        std::optional<CleaningCategory> match;
        for (auto c : categories)
            if (key(Category::rawValue(c)) == wantedKey) {
                match = c;
                break;
            }
        if (!match) {
            err << "Error: " << "Unknown category: " << printable(*wanted) << "\n" << std::flush;
            out << "Available: " << scannableNames() << "\n";
            return 1;
        }
        categories = {*match};
    }

    // Every category starts at once on its own worker; they take turns on the shared
    // engine, and rows stand in the order their scans finish.
    std::vector<ScanRow> rows;
    std::mutex rowsMutex;
    // Declared after the engine, the rows and the mutex, so it is destroyed first and no worker
    // can outlive what it refers to.
    QThreadPool pool;
    pool.setMaxThreadCount(int(categories.size()));
    for (auto category : categories) {
        // The category is captured by value because the loop variable may be gone before the
        // worker runs.
        pool.start([&engine, &rows, &rowsMutex, category] {
            const CategoryResult result = engine.scanCategory(category);
            // Taken after the scan, so a worker holds the lock just long enough to append its row.
            std::lock_guard lock(rowsMutex);
            rows.push_back({Category::rawValue(category), int64_t(result.items.size()), result.totalSize});
        });
    }
    // Past this point no worker is running, so the rows can be read without the lock.
    pool.waitForDone();

    if (json)
        printJSON(rows, out);
    else
        printTable(rows, out);
    return 0;
}

void CLI::printTable(const std::vector<ScanRow>& rows, std::ostream& out)
{
    // The columns are 22 characters and two blanks, then five characters and five blanks, then the
    // size. A change of width has to reach the header, this rule, the rows and the total line
    // together.
    const char* rule = "----------------------  -----     --------\n";
    out << "Category                Items     Size\n" << rule;
    int64_t totalItems = 0;
    int64_t totalBytes = 0;
    for (const auto& row : rows) {
        out << padOrCut(printable(row.category), 22) << "  " << padCount(row.items) << "     "
            << formatFileBytes(row.bytes) << "\n";
        totalItems += row.items;
        totalBytes += row.bytes;
    }
    out << rule;
    out << "Total                   " << padCount(totalItems) << "     " << formatFileBytes(totalBytes) << "\n";
}

void CLI::printJSON(const std::vector<ScanRow>& rows, std::ostream& out)
{
    // With no rows the text is an opening and a closing bracket on two lines, still a valid JSON
    // array.
    std::string text = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        text += "    {\"category\": \"" + jsonEscaped(row.category) + "\", \"items\": " + std::to_string(row.items) +
                ", \"bytes\": " + std::to_string(row.bytes) + "}";
        text += i + 1 < rows.size() ? ",\n" : "\n";
    }
    text += "]";
    out << text << "\n";
}

void CLI::handleDiskInfo(std::ostream& out)
{
    ScanEngine engine;
    DiskInfo info;
    QThreadPool pool;
    // The worker writes `info` and this thread reads it after waitForDone(), so no lock is needed.
    pool.start([&engine, &info] { info = engine.getDiskInfo(); });
    pool.waitForDone();
    out << "Disk Usage:\n";
    out << "  Total:     " << formatFileBytes(info.totalSpace) << "\n";
    out << "  Used:      " << formatFileBytes(info.usedSpace) << "\n";
    out << "  Free:      " << formatFileBytes(info.freeSpace) << "\n";
    // A script has to treat this line as optional: at zero it is left out.
    if (info.purgeableSpace > 0)
        out << "  Purgeable: " << formatFileBytes(info.purgeableSpace) << "\n";
}

void CLI::handleList(std::ostream& out)
{
    const auto apps = AppInfoFetcher::shared().fetchInstalledApps();
    out << "Installed Apps (" << apps.size() << "):\n";
    for (const auto& app : apps)
        out << "  " << paddedOrCut(printable(app.appName), 35) << " " << paddedOrCut(formatFileBytes(app.size), 12) << " "
            << printable(app.bundleIdentifier) << "\n";
}

}  // namespace tidvex
