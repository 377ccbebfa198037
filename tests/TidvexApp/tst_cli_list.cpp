/*
 * Checks the list command on small application bundles laid out in a fixture, with a fresh set
 * before each test. Most checks start the built executable through listProcess, which hands it the
 * fixture's folders in its environment and returns its status and text. Where a test calls the
 * code in process, guards redirect the same folders for its own scope. Expected rows rely on fixed
 * column widths and on bundles that measure zero bytes, so a change to either breaks many of them
 * at once.
 */
#include <QProcess>
#include <QtTest>
#include <plist/plist.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/types.h>

#include "Guards.h"
#include "HostilePlists.h"
#include "Logic/Scanning/AppInfoFetcher.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Platform/ByteCountFormatter.h"
#include "TestSupport.h"
#include "TidvexApp/CLI.h"

using namespace tidvex;

namespace {

// Builds a flat dictionary of strings as an Info.plist, binary or XML, so that both formats are
// read by the tests. The dictionary owns the nodes added to it, so freeing it frees them too,
// while the output buffer is separate and freed on its own.
std::string plistBytes(const std::map<std::string, std::string>& values, bool binary)
{
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : values)
        plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* data = nullptr;
    uint32_t length = 0;
    binary ? plist_to_bin(dict, &data, &length) : plist_to_xml(dict, &data, &length);
    // Copied with its length, because a binary plist contains NUL bytes that would end a C string
    // early.
    std::string bytes(data, length);
    std::free(data);
    plist_free(dict);
    return bytes;
}

}  // namespace

class TestCliList : public QObject {
    Q_OBJECT
    test::Fixture* m_fixture = nullptr;

    // A bundle whose Info.plist is a link to a file outside it: links are not counted in a
    // bundle's size, so every bundle here measures zero bytes on any file system.
    void bundle(const std::string& relative, const std::map<std::string, std::string>& info, bool binary)
    {
        // The hash turns the bundle's path into one flat file name without slashes, so each bundle
        // gets its own plist in the shared folder.
        const std::string plist = m_fixture->write("plists/" + std::to_string(std::hash<std::string>()(relative)),
                                                   plistBytes(info, binary));
        m_fixture->symlink(relative + "/Contents/Info.plist", plist);
        // The executable is empty as well, so it adds nothing to the bundle's size.
        m_fixture->file(relative + "/Contents/MacOS/empty", 0);
    }

    struct Run {
        int status;
        QString out;
        QString err;
    };
    // Runs the real executable with the fixture as its home and system root. The locale is a
    // parameter because the order of the names is checked under more than one.
    Run listProcess(const QString& locale)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(m_fixture->path("home")));
        // A guard in this process cannot reach the child, so the system root is passed in its
        // environment.
        env.insert("TIDVEX_SYSTEM_ROOT", QString::fromStdString(m_fixture->path("sys")));
        // LC_ALL overrides the other locale variables, whatever the environment of the test run
        // sets.
        env.insert("LC_ALL", locale);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(test::binaryDir() + "/tidvex"), {"list"});
        if (!process.waitForFinished(60000))
            process.kill();
        // A crash leaves no meaningful exit code, so -1 stands for it and cannot be mistaken for
        // the 0 the tests expect.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    // Names and identifiers of the listing, in order.
    static QStringList listedNames(const std::vector<InstalledApp>& apps)
    {
        QStringList names;
        for (const auto& app : apps)
            names << QString::fromStdString(app.appName + "|" + app.bundleIdentifier);
        return names;
    }

private Q_SLOTS:
    // Runs before each test, so bundles added by one test do not show up in the next. Of the five
    // made here four are expected in the listing: Safari is left out, which is why the tests count
    // from 4.
    void init()
    {
        m_fixture = new test::Fixture;
        m_fixture->mkdir("home");
        m_fixture->mkdir("sys");
        bundle("sys/Applications/Alpha.app", {{"CFBundleIdentifier", "com.example.alpha"}, {"CFBundleName", "Alpha"}},
               false);
        // This one has a display name but no CFBundleName, is stored in binary and starts with a
        // small letter, which matters for the sorting.
        bundle("home/Applications/beta.app",
               {{"CFBundleIdentifier", "org.example.beta"}, {"CFBundleDisplayName", "beta"}}, true);
        bundle("sys/Users/Shared/Long.app",
               {{"CFBundleIdentifier", "net.example.long"},
                {"CFBundleName", "An Application Name Longer Than Thirty-Five Characters"}},
               false);
        bundle("sys/Applications/Safari.app", {{"CFBundleIdentifier", "com.apple.Safari"}}, true);
        // Has no Info.plist at all, so both its name and its identifier are taken from the folder
        // name.
        m_fixture->file("sys/Applications/Ünïcode Tool.app/Contents/MacOS/empty", 0);
    }
    void cleanup() { delete m_fixture; }

    void goldenOutputOfTheExecutable()
    {
        // A row is two blanks, the name cut or padded to 35 characters, a blank, the size padded
        // to 12, a blank and the identifier. The order ignores case, so "beta" follows "An
        // Application" instead of coming after all capitals.
        const QString expected = QString::fromUtf8(
            "Installed Apps (4):\n"
            "  Alpha                               Zero KB      com.example.alpha\n"
            "  An Application Name Longer Than Thi Zero KB      net.example.long\n"
            "  beta                                Zero KB      org.example.beta\n"
            "  Ünïcode Tool                        Zero KB      Ünïcode Tool\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(m_fixture->path("home")));
        env.insert("TIDVEX_SYSTEM_ROOT", QString::fromStdString(m_fixture->path("sys")));
        env.insert("LC_ALL", "C.UTF-8");
        for (const QStringList& args : {QStringList{"list"}}) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QString::fromStdString(test::binaryDir() + "/tidvex"), args);
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
            QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
        }
    }

    // Info.plist files libplist cannot survive, one far too costly, and a FIFO and a device
    // in their place: the program lists each bundle under its file name, in process and as
    // the command.
    void hostileInfoPlistsLeaveTheBundleToItsFileName()
    {
        QStringList expected;
        int n = 0;
        for (const auto& [name, bytes] : test::hostilePlists()) {
            const std::string stem = "Hostile" + std::to_string(++n);
            m_fixture->write("home/Applications/" + stem + ".app/Contents/Info.plist", bytes);
            // Name and identifier both fall back to the file name, so the first entry is
            // "Hostile1|Hostile1".
            expected << QString::fromStdString(stem + "|" + stem);
        }
        m_fixture->mkdir("home/Applications/Fifo.app/Contents");
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here. Code
        // that just opened the file would hang.
        QCOMPARE(::mkfifo(m_fixture->path("home/Applications/Fifo.app/Contents/Info.plist").c_str(), 0600), 0);
        // /dev/zero never reaches an end, so reading the whole file would not finish.
        m_fixture->symlink("home/Applications/Zero.app/Contents/Info.plist", "/dev/zero");
        // Legal but costly: a few kilobytes that expand to a million objects.
        m_fixture->write("home/Applications/Costly.app/Contents/Info.plist", test::sharedReferencesPlist(999));
        expected << "Fifo|Fifo"
                 << "Zero|Zero"
                 << "Costly|Costly";

        QStringList listed;
        {
            // The guards end with this block, before the child process is started, which gets the
            // folders through its own environment.
            const test::HomeGuard home(m_fixture->path("home"));
            const test::SystemRootGuard root(m_fixture->path("sys"));
            listed = listedNames(AppInfoFetcher::shared().fetchInstalledApps());
        }
        // Only presence is checked here, since the order of the names is not what this test is
        // about.
        for (const auto& row : expected)
            QVERIFY2(listed.contains(row), qPrintable(row + " in " + listed.join(", ")));

        const Run run = listProcess("C.UTF-8");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // The four bundles from init() plus each one added above: none may be dropped or counted
        // twice.
        QVERIFY(run.out.startsWith(QString("Installed Apps (%1):\n").arg(4 + expected.size())));
        // The blank after the number keeps "Hostile1" from being found inside "Hostile10".
        for (int i = 1; i <= n; ++i)
            QVERIFY(run.out.contains(QString("  Hostile%1 ").arg(i)));
    }

    // Control characters in a name or identifier never reach the terminal: each shows as
    // "?", one column, so rows cannot be forged or the screen cleared.
    void controlCharactersArePrintedAsPlaceholders()
    {
        // The line break in the identifier would start a row of its own if it were printed as it
        // is. The literal is split before "Evil" because "E" is a hex digit and would be read as
        // part of \x07.
        bundle("sys/Applications/Evil.app",
               {{"CFBundleIdentifier", "evil\r\n  Forged Row\x7f"}, {"CFBundleName", "\x1b[2J\x1b]0;title\x07" "Evil\xc2\x9b"}},
               true);
        // Bidirectional overrides and isolates would reverse the rest of the row.
        bundle("sys/Applications/Mirror.app",
               {{"CFBundleIdentifier", "com.\u2066example\u2069.mirror\u202a"},
                {"CFBundleName", "Invoice \u202Efdp.exe\u202C"}},
               false);
        const Run run = listProcess("C.UTF-8");
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split('\n');
        // A line break that got through would raise this number.
        QCOMPARE(lines.size(), 8);  // header, six rows, the final break
        // The shown name has 19 characters and is padded to 35, so each "?" counts as one column.
        // The two bytes of U+009B at its end give a single "?".
        QVERIFY2(lines.contains("  ?[2J?]0;title?Evil?                 Zero KB      evil??  Forged Row?"),
                 qPrintable(run.out));
        QVERIFY2(lines.contains("  " + QString("Invoice ?fdp.exe?").leftJustified(35) +
                                " Zero KB      com.?example?.mirror?"),
                 qPrintable(run.out));
    }

    // Under the C locale (a minimal system's default) names still collate as words do:
    // accented names among their letters, case ignored.
    void namesCollateUnderTheCLocale()
    {
        // Compared by bytes, "Éclair" and "Ünïcode Tool" would land after "Zulu", and so would
        // "beta" with its small letter. The expected order has "Éclair" between "beta" and
        // "Ember".
        bundle("sys/Applications/Zulu.app", {{"CFBundleIdentifier", "z"}, {"CFBundleName", "Zulu"}}, false);
        bundle("sys/Applications/Eclair.app", {{"CFBundleIdentifier", "e"}, {"CFBundleName", "\u00c9clair"}}, false);
        bundle("sys/Applications/Ember.app", {{"CFBundleIdentifier", "f"}, {"CFBundleName", "Ember"}}, false);
        const Run run = listProcess("C");
        QCOMPARE(run.status, 0);
        QStringList names;
        // Skips the header and takes the seven rows, four from init() and three from here. The
        // name starts after two blanks and fills 35 characters, and trimming removes the padding.
        for (const QString& line : run.out.split('\n').mid(1, 7))
            names << line.mid(2, 35).trimmed();
        QCOMPARE(names, (QStringList{"Alpha", "An Application Name Longer Than Thi", "beta", QString("\u00c9clair"),
                                     "Ember", QString("\u00dcn\u00efcode Tool"), "Zulu"}));
    }

    // Gives one bundle a real file, so the size column shows something other than zero.
    void sizeColumnOfAMeasuredBundle()
    {
        const test::HomeGuard home(m_fixture->path("home"));
        const test::SystemRootGuard root(m_fixture->path("sys"));
        const std::string payload = m_fixture->file("sys/Applications/Alpha.app/Contents/Resources/data", 250000);
        struct stat st;
        QCOMPARE(::lstat(payload.c_str(), &st), 0);
        std::ostringstream out, err;
        QCOMPARE(CLI::run({"list"}, out, err), 0);
        std::istringstream lines(out.str());
        std::string header, alpha;
        std::getline(lines, header);
        std::getline(lines, alpha);
        QCOMPARE(header, std::string("Installed Apps (4):"));
        // The expected size is the space allocated on disk, which st_blocks gives in units of 512
        // bytes. It depends on the file system, so it is measured from the file and not derived
        // from the 250000 bytes written.
        const std::string size = formatFileBytes(int64_t(st.st_blocks) * 512);
        // The size starts at 2 + 35 + 1 = 38. Its column is 12 wide, so the blank before the
        // identifier stands at 50.
        QCOMPARE(alpha.substr(0, 38), std::string("  Alpha                               "));
        QCOMPARE(alpha.substr(38, size.size()), size);
        QCOMPARE(alpha.substr(50), std::string(" com.example.alpha"));
    }
};

QTEST_GUILESS_MAIN(TestCliList)
#include "tst_cli_list.moc"
