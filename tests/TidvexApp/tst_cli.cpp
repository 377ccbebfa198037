/*
 * Drives the command line in process and compares its exit status and both output streams with
 * expected text. One fixture, filled once before the first test, stands in for the home folder and
 * the system root through two guards, so scans find known sizes as long as no test changes its
 * files. Whole commands go through run(), while the table, JSON and escaping helpers are called
 * directly. The display probe's decisions are checked with faked servers, its connections with
 * real Unix sockets. A slot ending in _data supplies rows for the slot it is named after, which
 * runs once per row.
 */
#include <QtTest>
#include <cstddef>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "Guards.h"
#include "Paths/Paths.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"
#include "TidvexApp/CLI.h"
#include "TidvexApp/DisplayProbe.h"

using namespace tidvex;

namespace {

// Compared byte for byte, final line break included. It is expected on standard output for help
// and for an unknown command, but on standard error after a refused argument.
const char* const kUsage =
    "Tidvex CLI\n"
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
    "  System Junk, User Cache, AI Apps, Mail Files, Trash Bins, Large & Old Files, Xcode Junk, Brew Cache, "
    "Node Cache, Docker Cache\n";

// Expected on standard output when a category is rejected, while the error line itself goes to
// standard error. The ten names stand in the same order as in the usage text.
const char* const kAvailable =
    "Available: System Junk, User Cache, AI Apps, Mail Files, Trash Bins, Large & Old Files, Xcode Junk, "
    "Brew Cache, Node Cache, Docker Cache\n";

// Keeps the two streams apart, so a test can tell not only what was printed but where.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The words exclude the program name: the command comes first, and an empty list means none was
// given. The streams are local, so each call sees only its own output.
Outcome run(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    int status = CLI::run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

class TestCLI : public QObject {
    Q_OBJECT
    test::Fixture m_fx;
    // Optional because the guards need paths from the fixture, which are filled in by
    // initTestCase, and must be dropped at a chosen moment in cleanupTestCase. Both are declared
    // after m_fx, so they would also be destroyed before it.
    std::optional<test::EnvironmentGuard> m_home;
    std::optional<test::SystemRootGuard> m_root;

private Q_SLOTS:
    // QtTest calls this once before the first test, not once per test. The files are made first
    // and the guards set afterwards, so the redirected paths already have their content.
    void initTestCase()
    {
        // A small home: 3,000 bytes of trash in two items, and one system log.
        m_fx.file("home/.Trash/a.bin", 2000);
        // The folder b counts as one item whatever it holds, so the trash has the two items a.bin
        // and b. Their bytes add up to 2000 + 1100 = 3100, shown as 3 KB in a table.
        m_fx.file("home/.Trash/b/c.bin", 1100);
        // The one file that the System Junk scans are expected to find: 1 item, 5000 bytes.
        m_fx.file("sys/private/var/log/system.log", 5000);
        m_fx.mkdir("home/Library");
        m_home.emplace("HOME", m_fx.path("home"));
        m_root.emplace(m_fx.path("sys"));
        // Gives the standard defaults a path inside the fixture, so the tests do not depend on the
        // settings of whoever runs them.
        UserDefaults::resetStandard(QString::fromStdString(m_fx.path("defaults.json")));
    }
    void cleanupTestCase()
    {
        // The guards go while the fixture still exists, since m_fx lives until the test object
        // itself is destroyed.
        m_home.reset();
        m_root.reset();
    }

    // All spellings of a command must give the same text, and no command at all counts as a
    // request for help with status 0, not as an error.
    void usageAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // QtTest stores a C string streamed into a row as a QString, which is why kUsage fits the
        // out column without a conversion.
        QTest::newRow("nothing") << QStringList{} << kUsage;
        QTest::newRow("help") << QStringList{"help"} << kUsage;
        QTest::newRow("--help") << QStringList{"--help"} << kUsage;
        QTest::newRow("-h") << QStringList{"-h"} << kUsage;
        QTest::newRow("version") << QStringList{"version"} << "Tidvex 2.0.0\n";
        QTest::newRow("--version") << QStringList{"--version"} << "Tidvex 2.0.0\n";
        QTest::newRow("-v") << QStringList{"-v"} << "Tidvex 2.0.0\n";
    }
    void usageAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        // The rows hold QStringList because QtTest knows that type. CLI::run takes standard
        // strings, so each word is converted to UTF-8 first.
        std::vector<std::string> a;
        for (const auto& s : args)
            a.push_back(s.toStdString());
        const Outcome o = run(a);
        QCOMPARE(o.status, 0);
        QCOMPARE(QString::fromStdString(o.out), out);
        QCOMPARE(o.err, std::string());
    }

    void unknownCommand()
    {
        // Commands are matched with case: "Scan" is not "scan". The error goes to standard error
        // and the usage to standard output, unlike a refused argument, which puts both on standard
        // error.
        const Outcome o = run({"Scan"});
        QCOMPARE(o.status, 1);
        QCOMPARE(o.err, std::string("Error: Unknown command: Scan\n"));
        QCOMPARE(o.out, std::string(kUsage));
        // The whole set is compared, so a new command or alias must be added here too. The extra
        // parentheses keep the macro from splitting its argument at the commas inside the braces.
        QCOMPARE(CLI::knownCommands(), (std::set<std::string>{"scan", "disk-info", "list", "help", "--help", "-h",
                                                             "version", "--version", "-v"}));
    }

    // Unknown options and extra words are refused before any work, with the usage on
    // standard error, never taken for a full run.
    void argumentsACommandDoesNotTakeAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // A word that starts with a dash is reported as an unknown option, and other words as
        // unexpected arguments.
        QTest::newRow("scan option") << QStringList{"scan", "--bogus"} << "Error: Unknown option '--bogus'";
        QTest::newRow("scan word") << QStringList{"scan", "extra"} << "Error: Unexpected argument 'extra'";
        // A valid option earlier on the line does not excuse a later unknown one.
        QTest::newRow("after json") << QStringList{"scan", "--json", "-j"} << "Error: Unknown option '-j'";
        // "Trash Bins" is taken as the value of --category, so only the "x" after it is left over
        // and named in the error.
        QTest::newRow("after a category") << QStringList{"scan", "--category", "Trash Bins", "x"}
                                          << "Error: Unexpected argument 'x'";
        QTest::newRow("list") << QStringList{"list", "--anything"} << "Error: Unknown option '--anything'";
        QTest::newRow("disk-info") << QStringList{"disk-info", "/"} << "Error: Unexpected argument '/'";
        QTest::newRow("help") << QStringList{"--help", "extra"} << "Error: Unexpected argument 'extra'";
        // Options belong to their command: --json is known to scan but refused by version, even in
        // its short form -v.
        QTest::newRow("version") << QStringList{"-v", "--json"} << "Error: Unknown option '--json'";
        // The refused word is echoed in a printable form. The escape byte becomes "?", so the
        // terminal shows the sequence instead of clearing its screen.
        QTest::newRow("control characters") << QStringList{"scan", "\x1b[2J"} << "Error: Unexpected argument '?[2J'";
    }
    void argumentsACommandDoesNotTakeAreRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        std::vector<std::string> a;
        for (const auto& s : args)
            a.push_back(s.toStdString());
        const Outcome o = run(a);
        QCOMPARE(o.status, 1);
        // Empty standard output matters to a caller that pipes it elsewhere: a refused command
        // must not pass the usage off as a result.
        QCOMPARE(o.out, std::string());
        QCOMPARE(QString::fromStdString(o.err), error + "\n" + kUsage);
    }

    // The entry's answer to a word that is not a command where no window can open is the
    // command line's own: the same text, on the same streams, as run() gives.
    void unknownCommandWithoutADisplay()
    {
        std::ostringstream out, err;
        // The three bytes at the end encode one character, the right-to-left override U+202E, so
        // the message shows a single "?" and not three.
        QCOMPARE(CLI::unknownCommand("scna\xe2\x80\xae", out, err), 1);
        QCOMPARE(err.str(), std::string("Error: Unknown command: scna?\n"));
        QCOMPARE(out.str(), std::string(kUsage));
        const Outcome o = run({"scna\xe2\x80\xae"});
        QCOMPARE(o.err, err.str());
        QCOMPARE(o.out, out.str());
    }

    // Each row lists NAME=value entries, the program's arguments, which fake servers would answer,
    // and whether a window is then expected to open.
    void windowCanOpen_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("answering");  // display servers that answer: "x", "wayland"
        QTest::addColumn<bool>("available");
        const QStringList none, both{"x", "wayland"};
        // Joined with WAYLAND_DISPLAY=wayland-0, this folder gives /run/user/0/wayland-0, the one
        // path at which the fake compositor answers.
        const QStringList rt{"XDG_RUNTIME_DIR=/run/user/0"};
        // Both servers would answer here, but nothing in the environment names either of them, so
        // the result is still false.
        QTest::newRow("nothing") << none << QStringList{"scna"} << both << false;
        QTest::newRow("no word, nothing") << none << none << both << false;
        // An empty variable counts the same as a missing one, which also fits the lookup in the
        // test: it returns an empty string for both.
        QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << none << both << false;
        QTest::newRow("X answers") << QStringList{"DISPLAY=:0"} << none << QStringList{"x"} << true;
        // A name alone is not enough, the server must answer. The compositor would, but no
        // variable points to it.
        QTest::newRow("X named, silent") << QStringList{"DISPLAY=:0"} << none << QStringList{"wayland"} << false;
        QTest::newRow("Wayland answers") << rt + QStringList{"WAYLAND_DISPLAY=wayland-0"} << none
                                         << QStringList{"wayland"} << true;
        // The socket name is relative, so without XDG_RUNTIME_DIR there is no folder to look for
        // it in.
        QTest::newRow("Wayland without a runtime folder")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << none << both << false;
        // One silent server does not settle the matter when the other is named too and answers.
        QTest::newRow("Wayland silent, X answers")
            << rt + QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:1"} << none << QStringList{"x"} << true;
        QTest::newRow("offscreen") << QStringList{"QT_QPA_PLATFORM=offscreen"} << none << none << true;
        // The text after the colon holds options for the platform plugin and must be cut off
        // before the name is compared.
        QTest::newRow("minimal with options")
            << QStringList{"QT_QPA_PLATFORM=minimal:enable_fonts"} << none << none << true;
        QTest::newRow("xcb forced, no X") << QStringList{"QT_QPA_PLATFORM=xcb"} << none << both << false;
        QTest::newRow("xcb forced, X answers")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:0"} << none << QStringList{"x"} << true;
        // A forced platform rules out the others: the X server answers and DISPLAY names it, yet
        // wayland was asked for.
        QTest::newRow("wayland forced, X only")
            << rt + QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << none << QStringList{"x"} << false;
        // With no WAYLAND_DISPLAY the forced platform falls back to the socket name wayland-0, and
        // the fake compositor answers at exactly that path.
        QTest::newRow("wayland forced, default socket")
            << rt + QStringList{"QT_QPA_PLATFORM=wayland"} << none << QStringList{"wayland"} << true;
        // The list is separated by semicolons and one usable entry is enough. Here xcb has no
        // DISPLAY, but offscreen needs no server.
        QTest::newRow("fallback list") << QStringList{"QT_QPA_PLATFORM=xcb;offscreen"} << none << none << true;
        QTest::newRow("platform argument") << none << QStringList{"-platform", "offscreen"} << none << true;
        // The argument overrides the variable: offscreen alone would give true, but xcb is asked
        // for and has no server.
        QTest::newRow("platform argument wins")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"-platform", "xcb"} << none << false;
        QTest::newRow("platform argument with =") << none << QStringList{"--platform=minimal"} << none << true;
    }
    void windowCanOpen()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, args);
        QFETCH(QStringList, answering);
        QFETCH(bool, available);
        std::vector<std::string> a;
        for (const auto& s : args)
            a.push_back(s.toStdString());
        // Stands in for getenv. The part before the first "=" is the name and all that follows is
        // the value, so "DISPLAY=:0" yields ":0". An unset name yields an empty string.
        auto lookup = [&](const char* name) {
            for (const auto& entry : environment)
                if (entry.section('=', 0, 0) == name)
                    return entry.section('=', 1).toStdString();
            return std::string();
        };
        auto x = [&](const std::string&) { return answering.contains("x"); };
        // Answers only at the full path, so a row with an expected true also proves that the
        // runtime folder and the socket name were joined correctly.
        auto wayland = [&](const std::string& path) {
            return answering.contains("wayland") && path == "/run/user/0/wayland-0";
        };
        QCOMPARE(DisplayProbe::windowCanOpen(a, lookup, x, wayland), available);
    }

    // The probes connect for real: a listening socket answers, a stale one does not.
    void displayServersAreAskedAtTheirSockets()
    {
        test::Fixture fx;
        const std::string path = fx.path("wayland-test");
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zero-filled, so the path copied below stays terminated even when strncpy stops at its
        // limit of one byte less than the array.
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::strncpy(where.sun_path, path.c_str(), sizeof where.sun_path - 1);
        // A path of this length has been cut by the copy and would bind to a different name, so
        // the test is skipped before bind is reached.
        if (path.size() >= sizeof where.sun_path)
            QSKIP("the fixture path is too long for a socket");
        QCOMPARE(::bind(server, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
        // Nobody calls accept. The kernel completes a connection as long as the backlog has room,
        // and the two successful probes below fit into its four places.
        QCOMPARE(::listen(server, 4), 0);
        // An absolute path is used as it stands, so the runtime folder may be empty. The next
        // check gives a bare name, which is joined to the folder.
        QVERIFY(DisplayProbe::compositorAnswers(DisplayProbe::waylandSocketPath(path, "")));
        QVERIFY(DisplayProbe::compositorAnswers(DisplayProbe::waylandSocketPath("wayland-test", fx.root())));
        QVERIFY(!DisplayProbe::compositorAnswers(fx.path("no-such-socket")));
        ::close(server);  // the file stays, nobody listens: stale
        // Closing a socket does not remove its file. The path still exists but the connection is
        // refused, which shows that the probe does more than look for the file.
        QVERIFY(!DisplayProbe::compositorAnswers(path));

        // An X server on display 4242, in the abstract namespace as Xorg listens.
        const int x = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un abstract{};
        abstract.sun_family = AF_UNIX;
        // An abstract name starts with a NUL byte. It is added as a separate one-character string,
        // because a literal beginning with NUL would be read as empty.
        const std::string name = std::string(1, '\0') + "/tmp/.X11-unix/X4242";
        std::memcpy(abstract.sun_path, name.data(), name.size());
        // Abstract names are not terminated, so the address length decides where the name ends. On
        // Linux that is 2 bytes of family plus 21 of name, 23 in all. Passing the size of the
        // whole structure would make the trailing zeros part of the name, and the probe would not
        // find it.
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size());
        QCOMPARE(::bind(x, reinterpret_cast<sockaddr*>(&abstract), length), 0);
        QCOMPARE(::listen(x, 4), 0);
        QVERIFY(DisplayProbe::xServerAnswers(":4242"));
        // The host "unix" means the local machine, and the screen number after the dot is not part
        // of the socket's name, so this reaches the same server.
        QVERIFY(DisplayProbe::xServerAnswers("unix:4242.0"));
        QVERIFY(!DisplayProbe::xServerAnswers(":4243"));
        // A name without a colon and, below, one without a number after it give no display to
        // connect to and must count as silent.
        QVERIFY(!DisplayProbe::xServerAnswers("nonsense"));
        QVERIFY(!DisplayProbe::xServerAnswers(":x"));
        ::close(x);
        // Unlike a socket file, an abstract name disappears with its socket, so nothing is left
        // behind to remove.
        QVERIFY(!DisplayProbe::xServerAnswers(":4242"));
    }

    // Each row pairs raw bytes with what may be shown. A control character becomes one "?" however
    // many bytes encode it, while bytes that are not valid UTF-8 become one "?" each.
    void printableText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("plain") << QByteArray("Tool 2") << QByteArray("Tool 2");
        // The literal is split because a hex escape takes every hex digit that follows, so the "c"
        // of "clair" would be read as part of \x89.
        QTest::newRow("accents kept") << QByteArray("\xc3\x89" "clair \xe2\x9c\x93") << QByteArray("\xc3\x89" "clair \xe2\x9c\x93");
        QTest::newRow("escape and bell") << QByteArray("\x1b]0;t\x07x") << QByteArray("?]0;t?x");
        QTest::newRow("line breaks") << QByteArray("a\r\nb\tc") << QByteArray("a??b?c");
        // The length is given because the constructor would otherwise stop at the NUL and lose the
        // last two bytes.
        QTest::newRow("NUL and DEL") << QByteArray("a\0b\x7f", 4) << QByteArray("a?b?");
        // U+009B, two bytes in UTF-8, becomes one "?". The no-break space U+00A0 lies just past
        // the C1 controls and is kept.
        QTest::newRow("C1 CSI") << QByteArray("\xc2\x9b" "2J \xc2\xa0") << QByteArray("?2J \xc2\xa0");
        QTest::newRow("8-bit CSI, not UTF-8") << QByteArray("\x9b" "2J") << QByteArray("?2J");
        // The three-byte sequence lacks its last byte, so both remaining bytes are invalid and
        // each gets its own "?".
        QTest::newRow("cut sequence") << QByteArray("ab\xe2\x9c") << QByteArray("ab??");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("??");
        // Embedding, override and isolate controls would reverse the rest of a row.
        QTest::newRow("right-to-left override") << QByteArray("Tool\xe2\x80\xaegpj.exe") << QByteArray("Tool?gpj.exe");
        QTest::newRow("embeddings and pop") << QByteArray("\xe2\x80\xaa"
                                                          "a\xe2\x80\xab"
                                                          "b\xe2\x80\xac"
                                                          "c\xe2\x80\xad")
                                            << QByteArray("?a?b?c?");
        QTest::newRow("isolates") << QByteArray("\xe2\x81\xa6"
                                                "x\xe2\x81\xa7"
                                                "y\xe2\x81\xa8"
                                                "z\xe2\x81\xa9")
                                  << QByteArray("?x?y?z?");
        // U+2029, U+202F, U+2065 and U+206A border the two replaced ranges, U+202A to U+202E and
        // U+2066 to U+2069. They catch a range that is one too wide at either end.
        QTest::newRow("neighbours kept") << QByteArray("\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa")
                                         << QByteArray("\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa");
    }
    void printableText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(CLI::printable(text.toStdString())), shown);
        QCOMPARE(CLI::jsonEscaped("a\"b\\c\n\x1b"), std::string("a\\\"b\\\\c\\u000a\\u001b"));
    }

    void tables()
    {
        std::ostringstream one;
        CLI::printTable({{"Trash Bins", 2, 3100}}, one);
        // The name takes 22 columns and a gap of two, the count five and a gap of five. Sizes use
        // decimal units: 3100 bytes round to 3 KB.
        QCOMPARE(one.str(), std::string("Category                Items     Size\n"
                                        "----------------------  -----     --------\n"
                                        "Trash Bins              2         3 KB\n"
                                        "----------------------  -----     --------\n"
                                        "Total                   2         3 KB\n"));
        std::ostringstream three;
        CLI::printTable({{"Large & Old Files", 12, 1'500'000'000},
                         {"System Junk", 0, 0},
                         {"Node Cache", 345, 1'234'567}},
                        three);
        // The totals are 12 + 0 + 345 = 357 items and 1,500,000,000 + 1,234,567 = 1,501,234,567
        // bytes, shown as 1.5 GB. The sum is made from the bytes, not from the rounded sizes.
        QCOMPARE(three.str(), std::string("Category                Items     Size\n"
                                          "----------------------  -----     --------\n"
                                          "Large & Old Files       12        1.5 GB\n"
                                          "System Junk             0         Zero KB\n"
                                          "Node Cache              345       1.2 MB\n"
                                          "----------------------  -----     --------\n"
                                          "Total                   357       1.5 GB\n"));
        std::ostringstream none;
        CLI::printTable({}, none);
        // With no rows the header, both rules and a zero total still appear.
        QCOMPARE(none.str(), std::string("Category                Items     Size\n"
                                         "----------------------  -----     --------\n"
                                         "----------------------  -----     --------\n"
                                         "Total                   0         Zero KB\n"));
    }

    void tableColumnsHoldForOddValues()
    {
        std::ostringstream out;
        // Names are cut by characters, never inside one; long counts widen their column.
        CLI::printTable({{"\u00c9l\u00e8ve caf\u00e9 na\u00efve r\u00e9sum\u00e9 \u00fcber", 123456, 1},
                         {"Short", 99999, 999}},
                        out);
        // The first name is cut to 22 characters, "Élève café naïve résum", though it takes more
        // bytes than that. The six-digit count pushes its size one column right. The total is 1 +
        // 999 = 1000 bytes, the point where the unit changes to KB.
        QCOMPARE(out.str(), std::string("Category                Items     Size\n"
                                        "----------------------  -----     --------\n"
                                        "\u00c9l\u00e8ve caf\u00e9 na\u00efve r\u00e9sum  123456     1 byte\n"
                                        "Short                   99999     999 bytes\n"
                                        "----------------------  -----     --------\n"
                                        "Total                   223455     1 KB\n"));
    }

    void json()
    {
        std::ostringstream three;
        // Sizes are written as plain byte counts without units. The last one does not fit in 32
        // bits, so it also catches a value narrowed on the way.
        CLI::printJSON({{"Trash Bins", 2, 3100}, {"User Cache", 0, 0}, {"Large & Old Files", 7, 9'000'000'000}}, three);
        QCOMPARE(three.str(), std::string("[\n"
                                          "    {\"category\": \"Trash Bins\", \"items\": 2, \"bytes\": 3100},\n"
                                          "    {\"category\": \"User Cache\", \"items\": 0, \"bytes\": 0},\n"
                                          "    {\"category\": \"Large & Old Files\", \"items\": 7, \"bytes\": 9000000000}\n"
                                          "]\n"));
        std::ostringstream none;
        CLI::printJSON({}, none);
        // An empty result is still a valid JSON array.
        QCOMPARE(none.str(), std::string("[\n]\n"));
    }

    void extractValue()
    {
        // The first occurrence wins, so "a" is returned and the later "b" ignored.
        QCOMPARE(CLI::extractValue("--category", {"--json", "--category", "a", "--category", "b"}),
                 std::optional<std::string>("a"));
        // An option in last place has no word after it, which gives no value instead of reading
        // past the end.
        QCOMPARE(CLI::extractValue("--category", {"--json", "--category"}), std::nullopt);
        QCOMPARE(CLI::extractValue("--category", {}), std::nullopt);
    }

    // Names match without regard to case or blanks, and nothing else is forgiven: "LARGE&OLDFILES"
    // finds its category, but the hyphen in "system-junk" does not count as a blank.
    void categoryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row");  // empty: rejected
        QTest::newRow("lower case") << "system junk" << "System Junk";
        QTest::newRow("capitals") << "SYSTEM JUNK" << "System Junk";
        QTest::newRow("no blank") << "systemjunk" << "System Junk";
        QTest::newRow("extra blanks") << " System  Junk " << "System Junk";
        QTest::newRow("ampersand kept") << "LARGE&OLDFILES" << "Large & Old Files";
        QTest::newRow("hyphen") << "system-junk" << "";
        QTest::newRow("smart scan") << "Smart Scan" << "";
        QTest::newRow("purgeable") << "Purgeable Space" << "";
        QTest::newRow("empty") << "" << "";
    }
    void categoryNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, row);
        const Outcome o = run({"scan", "--category", name.toStdString()});
        if (row.isEmpty()) {
            QCOMPARE(o.status, 1);
            // The error repeats the name as it was typed, not in the folded form used for
            // matching.
            QCOMPARE(QString::fromStdString(o.err), "Error: Unknown category: " + name + "\n");
            QCOMPARE(o.out, std::string(kAvailable));
        } else {
            QCOMPARE(o.status, 0);
            QCOMPARE(o.err, std::string());
            const QStringList lines = QString::fromStdString(o.out).split('\n');
            // Five lines that each end in a break split into six parts, the last one empty.
            QCOMPARE(lines.size(), 6);  // header, rule, one row, rule, total, and the final break
            // The name is padded to its full 24 columns, so a longer name that merely starts the
            // same way would not pass.
            QVERIFY(lines[2].startsWith(row.leftJustified(24)));
        }
    }

    void scanOfOneCategoryOnTheFixture()
    {
        const Outcome table = run({"scan", "--category", "trash bins"});
        QCOMPARE(table.status, 0);
        QCOMPARE(table.out, std::string("Category                Items     Size\n"
                                        "----------------------  -----     --------\n"
                                        "Trash Bins              2         3 KB\n"
                                        "----------------------  -----     --------\n"
                                        "Total                   2         3 KB\n"));
        // The two options may come in either order, and both orders must give the same bytes.
        const std::string json = "[\n    {\"category\": \"System Junk\", \"items\": 1, \"bytes\": 5000}\n]\n";
        QCOMPARE(run({"scan", "--json", "--category", "System Junk"}).out, json);
        QCOMPARE(run({"scan", "--category", "System Junk", "--json"}).out, json);
    }

    void scanOfEveryCategory_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("plain") << QStringList{"scan", "--json"};
        // A trailing --category has no value to extract, so the command is expected to scan
        // everything, just as if the option were absent.
        QTest::newRow("category option without a value") << QStringList{"scan", "--json", "--category"};
    }
    void scanOfEveryCategory()
    {
        QFETCH(QStringList, args);
        std::vector<std::string> a;
        for (const auto& s : args)
            a.push_back(s.toStdString());
        const Outcome o = run(a);
        QCOMPARE(o.status, 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(o.out), &error);
        QVERIFY2(doc.isArray(), qPrintable(error.errorString()));
        QMap<QString, qint64> bytes;
        for (const auto& v : doc.array()) {
            const QJsonObject row = v.toObject();
            // QJsonObject returns its keys sorted, so this order differs from the printed one. The
            // comparison also fails on an extra or missing key.
            QCOMPARE(row.keys(), (QStringList{"bytes", "category", "items"}));
            bytes.insert(row["category"].toString(), row["bytes"].toInteger());
        }
        // Duplicate names would merge in the map, so ten entries mean ten different categories.
        // This must come before the lookups below, because operator[] adds a missing name with the
        // value 0.
        QCOMPARE(bytes.size(), 10);
        QCOMPARE(bytes["Trash Bins"], qint64(3100));
        QCOMPARE(bytes["System Junk"], qint64(5000));
        QCOMPARE(bytes["Large & Old Files"], qint64(0));
    }

    // The figures depend on the machine, so only the layout is checked: the labels, their order
    // and the form of each size.
    void diskInfo()
    {
        const Outcome o = run({"disk-info"});
        QCOMPARE(o.status, 0);
        const QStringList lines = QString::fromStdString(o.out).split('\n');
        // Four lines and the final break: Linux reports no purgeable space.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], "Disk Usage:");
        const QRegularExpression value("^[0-9.,]+ (bytes|KB|MB|GB|TB|PB)$|^Zero KB$");
        const QStringList labels{"  Total:     ", "  Used:      ", "  Free:      "};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(lines[i + 1].startsWith(labels[i]));
            // Each label is padded to 13 characters, so the rest of the line from there is the
            // size alone.
            QVERIFY2(value.match(lines[i + 1].mid(13)).hasMatch(), qPrintable(lines[i + 1]));
        }
        QCOMPARE(lines[4], "");
    }
};

// The guiless main creates only a QCoreApplication, so the tests need no display to run.
QTEST_GUILESS_MAIN(TestCLI)
#include "tst_cli.moc"
