/*
 * Holds the condition tables and the high-risk path check to exact contents. init gives each test
 * a new fixture and a system root inside it, and the tests that need a home set one before they
 * read a table, because the tables hold absolute paths. Those paths go through portable, which
 * strips the fixture's folders, and then through digest, so one SHA-1 value fits every run. Sizes
 * and single rows are checked beside the digests to show where a table differs. cleanup takes back
 * both overrides before it deletes the fixture.
 */
#include <QCryptographicHash>
#include <QtTest>

#include "Guards.h"
#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// Works on plain string prefixes. With home "/t/home" and root "/t/sys", "/t/home/.ssh" becomes
// "~/.ssh" and "/t/sys/Library" becomes "/Library"; a path under neither comes back unchanged.
std::string portable(const std::string& path, const std::string& homeFolder, const std::string& root)
{
    if (path.rfind(homeFolder, 0) == 0)
        return "~" + path.substr(homeFolder.size());
    if (!root.empty() && path.rfind(root, 0) == 0)
        return path.substr(root.size());
    return path;
}

// The separator goes before each item except the first, so "a" and "b" with "," give "a,b", and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& items, const char* separator)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? separator : "") + items[i];
    return out;
}

// Copying into a vector lets sets and vectors share this code. The lines are hashed in the
// container's own order, so moving an entry changes the result just as adding or editing one does.
// A container without a fixed order would give no stable digest.
template <class Container>
QByteArray digest(const Container& lines)
{
    std::vector<std::string> list(lines.begin(), lines.end());
    return QCryptographicHash::hash(QByteArray::fromStdString(joined(list, "\n")), QCryptographicHash::Sha1).toHex();
}

}  // namespace

class TestConditions : public QObject {
    Q_OBJECT
    test::Fixture* m_fixture = nullptr;
    // Qt Test uses one object for all test functions, so m_home keeps the value of an earlier test
    // until useHome runs again.
    std::string m_home, m_root;

    // Keeps the same string in m_home that is given to overrideHome, so that portable can later
    // recognise the home part of the table's paths.
    void useHome(const std::string& relative)
    {
        m_home = m_fixture->mkdir(relative);
        overrideHome(m_home);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = new test::Fixture;
        m_root = m_fixture->mkdir("sys");
        paths::setSystemRoot(m_root);
    }
    void cleanup()
    {
        // Both overrides hold paths from the fixture, so they are taken back before it goes and
        // the next test starts without them.
        overrideHome(std::nullopt);
        paths::setSystemRoot("");
        delete m_fixture;
    }

    void appConditionsAreTheWrittenTable()
    {
        useHome("home");
        // Every forced folder exists, so every row keeps all its forced paths.
        for (const char* folder :
             {"Library/Containers/com.apple.iphonesimulator.ShareExtension", "Library/Application Support/Arc",
              "Library/Caches/Arc", "Library/Application Support/Code", "Library/Application Support/Code - Insiders",
              "Library/Application Support/JetBrains", "Library/Caches/JetBrains", "Library/Logs/JetBrains"})
            m_fixture->mkdir("home/" + std::string(folder));
        // The folders above have to be there before this call: forced paths are checked for
        // existence once for a home, and a folder made afterwards would not count.
        const auto& rules = appConditions();
        QCOMPARE(rules.size(), size_t(26));
        std::vector<std::string> rows;
        for (const auto& rule : rules) {
            // Forced exclusions are not part of the row text below, so the digest could not notice
            // one. This check covers them.
            QVERIFY(!rule.forceExcludePaths);
            // A dash stands for a rule with no forced list at all. A list that is present but
            // empty leaves the field blank, so the two cases hash differently.
            std::string forced = "-";
            if (rule.forceIncludePaths) {
                std::vector<std::string> p;
                for (const auto& path : *rule.forceIncludePaths)
                    p.push_back(portable(path, m_home, m_root));
                forced = joined(p, ",");
            }
            // A rule "a" with include terms "x" and "y", no exclude terms and no forced list
            // becomes "a|x,y||-".
            rows.push_back(rule.bundleID + "|" + joined(rule.includeTerms, ",") + "|" + joined(rule.excludeTerms, ",")
                           + "|" + forced);
        }
        QCOMPARE(digest(rows), QByteArray("6a0915bb1c7fe7a74d0a285ad6d169ea948d9f3e"));
        // Terms are stored normalised, across word boundaries.
        QCOMPARE(rules[0].excludeTerms.back(), std::string("cleanerforxcode"));
        QCOMPARE(rules[16].bundleID, std::string("jetbrains"));
        QVERIFY(rules[1].includeTerms.empty() && rules[2].includeTerms.empty());
    }

    void missingForcedPathsLeaveAnEmptyList()
    {
        // This home has no Library folder, so each forced path of the rule checked below is
        // dropped while the list itself stays.
        useHome("bare-home");
        const auto& rules = appConditions();
        QCOMPARE(rules[13].bundleID, std::string("commicrosoftvscode"));
        // The optional is tested before it is dereferenced, since reading through an empty one is
        // undefined.
        QVERIFY(rules[13].forceIncludePaths && rules[13].forceIncludePaths->empty());
        QVERIFY(!rules[4].forceIncludePaths);  // zoom has none at all
        // Existence is judged once: a folder made later is not taken in for this home.
        m_fixture->mkdir("bare-home/Library/Application Support/Code");
        QVERIFY(appConditions()[13].forceIncludePaths->empty());
    }

    void skipConditionsAndHighRiskPaths()
    {
        useHome("home");
        const auto& high = highRiskHomeDotPaths();
        std::vector<std::string> portableHigh;
        for (const auto& p : high)
            portableHigh.push_back(portable(p, m_home, m_root));
        QCOMPARE(digest(portableHigh), QByteArray("9f129c03b0e7a8008ff6d8e16be8fa84686485e3"));

        // A failed QCOMPARE returns from the test, so front() is not reached when the list is
        // empty.
        QCOMPARE(skipConditions().size(), size_t(1));
        const auto& skip = skipConditions().front();
        QCOMPARE(digest(skip.skipPrefixes), QByteArray("2cc13a1e1eb87191880c630086974ad7345c36cb"));
        QCOMPARE(digest(skip.allowPrefixes), QByteArray("c550445c9ae415f985be836afe9e3b845d7da225"));
        std::vector<std::string> portablePaths;
        for (const auto& p : skip.skipPaths)
            portablePaths.push_back(portable(p, m_home, m_root));
        // The count comes before the digest because it gives a readable number on failure, where a
        // digest only says that something differs.
        QCOMPARE(portablePaths.size(), size_t(43));
        QCOMPARE(digest(portablePaths), QByteArray("b27333ba2564e13d2b6dd14bd61c01f9156fbbbe"));
    }

    void plainDataTables()
    {
        QCOMPARE(skipDeepSearch().size(), size_t(147));
        QCOMPARE(digest(skipDeepSearch()), QByteArray("f8564614b7b3de684f7740e23c078e99dc3aa1c8"));
        QCOMPARE(skipReverse().size(), size_t(146));
        QCOMPARE(digest(skipReverse()), QByteArray("13350c63d2768f8ae675748a83b57311a5377b94"));
        QVERIFY(skipDeepSearch().count("Mail") && !skipDeepSearch().count("mail"));
        // The program's own folders are never reported as orphans.
        QVERIFY(std::find(skipReverse().begin(), skipReverse().end(), "tidvex") != skipReverse().end());
    }

    void highRiskMatchesByComponent_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("risky");
        QTest::newRow("entry itself") << "/.ssh" << true;
        QTest::newRow("below an entry") << "/.ssh/id_ed25519" << true;
        QTest::newRow("config below") << "/.config/tool/settings" << true;
        QTest::newRow("file entry") << "/.gitconfig" << true;
        QTest::newRow("sibling with same start") << "/.github" << false;
        // "/.sshfoo" begins with the characters of "/.ssh" but is a different folder; a bare
        // prefix test would wrongly call it risky.
        QTest::newRow("sibling of .ssh") << "/.sshfoo" << false;
        QTest::newRow("case matters") << "/.SSH" << false;
        QTest::newRow("ordinary folder") << "/Library/Caches/x" << false;
    }
    void highRiskMatchesByComponent()
    {
        QFETCH(QString, relative);
        QFETCH(bool, risky);
        useHome("home");
        // The rows begin with a slash, so home and row join into one absolute path.
        QCOMPARE(isHighRiskHomeDotPath(m_home + relative.toStdString()), risky);
    }

    void highRiskThroughLinkedHome()
    {
        // The home folder is reached through a link; a path in its real form is still risky.
        const std::string real = m_fixture->mkdir("real-home");
        const std::string link = m_fixture->symlink("linked-home", real);
        const test::HomeGuard home(link);
        QVERIFY(isHighRiskHomeDotPath(link + "/.aws/credentials"));
        // The home in force is the link, so this path does not start with it as text. It can match
        // only if the real form of the home is considered too.
        QVERIFY(isHighRiskHomeDotPath(real + "/.aws/credentials"));
        // Guards against the opposite mistake, where everything below the real home would count as
        // risky.
        QVERIFY(!isHighRiskHomeDotPath(real + "/Documents"));
    }
};

QTEST_GUILESS_MAIN(TestConditions)
#include "tst_conditions.moc"
