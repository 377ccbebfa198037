/*
 * Checks the list command in two ways: the built program runs as a separate process and its whole
 * output is compared, and CLI::run is called directly to look at the size column of one row. init
 * lays out application bundles under a fixture's home and system root. The separate process learns
 * of these folders through environment variables, the direct call through overrideHome and
 * setSystemRoot. The bundles measure zero bytes until a test adds data, which keeps the expected
 * text the same on every file system.
 */
#include <QProcess>
#include <QtTest>
#include <plist/plist.h>
#include <sstream>
#include <sys/stat.h>

#include "Logic/Scanning/Locations.h"
#include "Logic/Utilities/CLI.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Paths.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

std::string plistBytes(const std::map<std::string, std::string>& values, bool binary)
{
    plist_t dict = plist_new_dict();
    // The dictionary takes ownership of each new string node, so the one plist_free below releases
    // them all.
    for (const auto& [key, value] : values)
        plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* data = nullptr;
    uint32_t length = 0;
    binary ? plist_to_bin(dict, &data, &length) : plist_to_xml(dict, &data, &length);
    // The length is passed because a binary plist can contain zero bytes, at which a plain C
    // string would end.
    std::string bytes(data, length);
    // The buffer is separate from the dictionary and belongs to the caller, so it is freed on its
    // own once the bytes are copied.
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
        // Hashing the relative path gives a file name without slashes and keeps the plists of
        // different bundles apart.
        const std::string plist = m_fixture->write("plists/" + std::to_string(std::hash<std::string>()(relative)),
                                                   plistBytes(info, binary));
        m_fixture->symlink(relative + "/Contents/Info.plist", plist);
        // The empty file brings the MacOS folder into being without adding to the size.
        m_fixture->file(relative + "/Contents/MacOS/empty", 0);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = new test::Fixture;
        m_fixture->mkdir("home");
        m_fixture->mkdir("sys");
        bundle("sys/Applications/Alpha.app", {{"CFBundleIdentifier", "com.example.alpha"}, {"CFBundleName", "Alpha"}},
               false);
        bundle("home/Applications/beta.app",
               {{"CFBundleIdentifier", "org.example.beta"}, {"CFBundleDisplayName", "beta"}}, true);
        bundle("sys/Users/Shared/Long.app",
               {{"CFBundleIdentifier", "net.example.long"},
                {"CFBundleName", "An Application Name Longer Than Thirty-Five Characters"}},
               false);
        // The only bundle made here that the expected output leaves out, which is why the header
        // counts four and not five.
        bundle("sys/Applications/Safari.app", {{"CFBundleIdentifier", "com.apple.Safari"}}, true);
        // This bundle has no Info.plist, so its folder name without the ending fills both the name
        // and the identifier column.
        m_fixture->file("sys/Applications/Ünïcode Tool.app/Contents/MacOS/empty", 0);
    }
    void cleanup() { delete m_fixture; }

    void goldenOutputOfTheExecutable()
    {
        // The name column is 35 characters wide: the long name is cut after "Thi", and the
        // accented name is padded by characters rather than bytes.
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
        // Anything after the command word is ignored.
        for (const QStringList& args : {QStringList{"list"}, QStringList{"list", "--anything"}}) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QString::fromStdString(test::binaryDir() + "/tidvex"), args);
            // Also returns false when the program could not be started, so a missing executable
            // fails here and not at the output comparison.
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
            QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
        }
    }

    void sizeColumnOfAMeasuredBundle()
    {
        overrideHome(m_fixture->path("home"));
        paths::setSystemRoot(m_fixture->path("sys"));
        const std::string payload = m_fixture->file("sys/Applications/Alpha.app/Contents/Resources/data", 250000);
        struct stat st;
        QCOMPARE(::lstat(payload.c_str(), &st), 0);
        std::ostringstream out, err;
        QCOMPARE(CLI::run({"list"}, out, err), 0);
        // Both overrides are taken back before the comparisons below, since a failed QCOMPARE
        // leaves the function at once.
        overrideHome(std::nullopt);
        paths::setSystemRoot("");
        std::istringstream lines(out.str());
        std::string header, alpha;
        std::getline(lines, header);
        std::getline(lines, alpha);
        QCOMPARE(header, std::string("Installed Apps (4):"));
        // The size is what the file occupies, in blocks of 512 bytes, and not the 250000 bytes
        // written. It varies with the file system, so it is worked out here.
        const std::string size = formatFileBytes(int64_t(st.st_blocks) * 512);
        // Two blanks, 35 characters of name and one blank make 38. The size column takes the next
        // 12, so the blank before the identifier is at 50.
        QCOMPARE(alpha.substr(0, 38), std::string("  Alpha                               "));
        QCOMPARE(alpha.substr(38, size.size()), size);
        QCOMPARE(alpha.substr(50), std::string(" com.example.alpha"));
    }
};

QTEST_GUILESS_MAIN(TestCliList)
#include "tst_cli_list.moc"
