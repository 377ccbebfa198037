/*
 * Runs DirectoryWalker over small fixture trees and checks which entries it reports, how the
 * callback's Action steers it, and how it signals failure. walkNames turns a walk into a sorted
 * list of relative names for the option tests. The completeness test replaces the call that opens
 * subfolders with openRefusingName, which reads g_refusedName, so that name must be set before the
 * walk begins. The return value of walk and its separate whole flag are checked independently.
 */
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>

#include "DescriptorLimitGuard.h"
#include "Guards.h"
#include "Platform/DirectoryWalker.h"
#include "TestSupport.h"

using namespace tidvex;
using Action = DirectoryWalker::Action;

namespace {
// Collects the path of each reported entry relative to root. Root must be given without a trailing
// slash, because the prefix cut off is its length plus one separator. With no decide callback the
// walk proceeds everywhere.
std::vector<std::string> walkNames(const std::string& root, DirectoryWalker::Options options,
                                   const std::function<Action(const DirectoryWalker::Entry&)>& decide = {})
{
    std::vector<std::string> seen;
    DirectoryWalker::walk(root, options, [&](const DirectoryWalker::Entry& e) {
        std::string p = e.path();
        seen.push_back(p.substr(root.size() + 1));
        return decide ? decide(e) : Action::proceed;
    });
    // Directory order depends on the file system, so the names are sorted to make the result
    // comparable.
    std::sort(seen.begin(), seen.end());
    return seen;
}

// Folders of this name cannot be opened, as another user's private folder (root is not
// refused by file modes).
std::string g_refusedName;
int openRefusingName(int dirFd, const char* name, int flags)
{
    // Fails as openat would, with -1 and errno set, so the walker sees an ordinary permission
    // error. An empty name switches the refusal off and each call goes to openat.
    if (!g_refusedName.empty() && g_refusedName == name) {
        errno = EACCES;
        return -1;
    }
    return ::openat(dirFd, name, flags);
}
}  // namespace

class TestDirectoryWalker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void skipRules_data()
    {
        QTest::addColumn<bool>("skipHidden");
        QTest::addColumn<bool>("skipPackages");
        QTest::addColumn<int>("maxDepth");
        QTest::addColumn<QStringList>("expected");
        // Lists must be written in byte order, since they are compared with sorted output: "."
        // comes before "T", which comes before "a".
        const QStringList everything{".hidden",      ".hidden/inner",  "Tool.app",  "Tool.app/Contents",
                                     "Tool.app/Contents/bin", "a", "a/b", "a/b/c.txt", "a/link-to-root",
                                     "a/x.txt"};
        // A maximum depth of -1 means no limit.
        QTest::newRow("nothing skipped") << false << false << -1 << everything;
        QTest::newRow("hidden skipped")
            << true << false << -1
            << QStringList{"Tool.app", "Tool.app/Contents", "Tool.app/Contents/bin", "a", "a/b",
                           "a/b/c.txt", "a/link-to-root", "a/x.txt"};
        // The package folder itself is still listed; only what lies below it is left out.
        QTest::newRow("package contents skipped")
            << false << true << -1
            << QStringList{".hidden", ".hidden/inner", "Tool.app", "a", "a/b", "a/b/c.txt", "a/link-to-root",
                           "a/x.txt"};
        // Depth counts from the root's direct children, which are at 1. In the next row a/b is at
        // depth 2 and listed, while a/b/c.txt at 3 is not.
        QTest::newRow("depth one") << false << false << 1 << QStringList{".hidden", "Tool.app", "a"};
        QTest::newRow("depth two")
            << true << true << 2 << QStringList{"Tool.app", "a", "a/b", "a/link-to-root", "a/x.txt"};
    }
    void skipRules()
    {
        QFETCH(bool, skipHidden);
        QFETCH(bool, skipPackages);
        QFETCH(int, maxDepth);
        QFETCH(QStringList, expected);
        test::Fixture fx;
        fx.file("a/x.txt", 1);
        fx.file("a/b/c.txt", 1);
        fx.file(".hidden/inner", 1);
        fx.file("Tool.app/Contents/bin", 1);
        // A link back to the root is listed but never followed (no endless walk).
        fx.symlink("a/link-to-root", fx.root());
        DirectoryWalker::Options options;
        options.skipHidden = skipHidden;
        options.skipPackageContents = skipPackages;
        options.maxDepth = maxDepth;
        std::vector<std::string> want;
        for (const auto& s : expected)
            want.push_back(s.toStdString());
        QCOMPARE(walkNames(fx.root(), options), want);
    }

    void entryTypesAndSkipOrStop()
    {
        test::Fixture fx;
        fx.file("keep/a", 10);
        fx.file("skip/b", 10);
        fx.symlink("link", fx.path("keep"));
        std::vector<std::string> regular, links, folders;
        std::vector<int64_t> sizes;
        DirectoryWalker::walk(fx.root(), {}, [&](const DirectoryWalker::Entry& e) {
            std::string name(e.name());
            if (e.isRegular())
                regular.push_back(name);
            if (e.isSymlink())
                links.push_back(name);
            if (e.isDirectory())
                folders.push_back(name);
            if (e.isRegular())
                sizes.push_back(int64_t(e.stat()->st_size));
            // The decision for "skip" applies after the folder has been reported, so it appears
            // among the folders while its file "b" never reaches the regular list.
            return name == "skip" ? Action::skipDescendants : Action::proceed;
        });
        QCOMPARE(regular, std::vector<std::string>{"a"});
        QCOMPARE(sizes, std::vector<int64_t>{10});
        QCOMPARE(links, std::vector<std::string>{"link"});
        std::sort(folders.begin(), folders.end());
        QCOMPARE(folders, (std::vector<std::string>{"keep", "skip"}));

        int visited = 0;
        // The tree holds several entries, so a count of one shows that stop ends the entire walk
        // and not just the current folder.
        DirectoryWalker::walk(fx.root(), {}, [&](const DirectoryWalker::Entry&) {
            ++visited;
            return Action::stop;
        });
        QCOMPARE(visited, 1);
    }

    void rootThatIsALink()
    {
        test::Fixture fx;
        fx.file("real/f", 1);
        const std::string link = fx.symlink("link", fx.path("real"));
        int seen = 0;
        QVERIFY(DirectoryWalker::walk(link, {}, [&](const DirectoryWalker::Entry&) {
            ++seen;
            return Action::proceed;
        }));
        QCOMPARE(seen, 1);
        // The same link that was walked above is refused once following is turned off, and walk
        // reports this as false, as it does for a missing root.
        QVERIFY(!DirectoryWalker::walk(link, {}, [&](const DirectoryWalker::Entry&) { return Action::proceed; },
                                       /*followRootLink=*/false));
        QVERIFY(!DirectoryWalker::walk(fx.path("missing"), {},
                                       [&](const DirectoryWalker::Entry&) { return Action::proceed; }));
    }

    // Whether the walk listed every folder it meant to enter; what the caller chose to leave
    // out is not missing.
    void wholeTellsWhetherEveryFolderWasListed_data()
    {
        QTest::addColumn<QString>("refused");  // the name of a folder that cannot be opened
        QTest::addColumn<int>("headroom");  // descriptors left to the walk; 0: the usual limit
        QTest::addColumn<int>("maxDepth");
        QTest::addColumn<bool>("whole");
        QTest::newRow("every folder listed") << "" << 0 << -1 << true;
        QTest::newRow("an unreadable subfolder") << "b" << 0 << -1 << false;
        // The chain built in the test is 41 folders deep, far more than the 16 descriptors left,
        // so its lower part cannot be listed.
        QTest::newRow("a branch deeper than the descriptors go") << "" << 16 << -1 << false;
        // With a depth of 3 the walk has no need to open anything below deep/d, which fits within
        // the same 16 descriptors.
        QTest::newRow("a depth limit stops short of running out") << "" << 16 << 3 << true;
        // Folder b is at depth 2, so with a limit of 1 it is never due to be opened and its
        // refusal does not count.
        QTest::newRow("a folder below the depth limit is not missed") << "b" << 0 << 1 << true;
    }
    void wholeTellsWhetherEveryFolderWasListed()
    {
        QFETCH(QString, refused);
        QFETCH(int, headroom);
        QFETCH(int, maxDepth);
        QFETCH(bool, whole);
        test::Fixture fx;
        fx.file("a/b/c.txt", 1);
        fx.file("a/x.txt", 1);
        std::string deep = "deep";
        for (int i = 0; i < 40; ++i)
            deep += "/d";
        fx.file(deep + "/bottom", 1);
        // Assigned for each row, also when empty, so a name refused in one row does not carry over
        // to the next.
        g_refusedName = refused.toStdString();
        test::SeamGuard open(DirectoryWalker::setOpenSubfolderForTesting, &openRefusingName);
        // Optional, so that only rows with a headroom lower the limit and so that it can be lifted
        // before the test ends.
        std::optional<test::DescriptorLimitGuard> limit;
        if (headroom > 0) {
            limit.emplace(rlim_t(headroom));
            QVERIFY(limit->lowered());
        }
        DirectoryWalker::Options options;
        options.maxDepth = maxDepth;
        // Starts as the opposite of the expected value, so a walk that never writes the flag fails
        // the comparison.
        bool listedWhole = !whole;
        // The walk must return true even in rows where a subfolder is missed: the return value
        // does not report gaps further down, only the flag does.
        QVERIFY(DirectoryWalker::walk(
            fx.root(), options, [](const DirectoryWalker::Entry&) { return Action::proceed; }, true, &listedWhole));
        // Dropped before the comparison so that the code after the walk no longer runs under the
        // lowered limit.
        limit.reset();
        QCOMPARE(listedWhole, whole);
    }

    void oddNamesKeepTheirBytes()
    {
        test::Fixture fx;
        // The bytes 0xff and 0xfe cannot occur in valid UTF-8, so any detour through a Unicode
        // string would change the name. The second escape ends before "n" because that is not a
        // hexadecimal digit.
        const std::string odd = "bad\xff\xfename";
        fx.file("d/" + odd, 3);
        std::vector<std::string> paths;
        DirectoryWalker::walk(fx.path("d"), {}, [&](const DirectoryWalker::Entry& e) {
            paths.push_back(e.path());
            return Action::proceed;
        });
        QCOMPARE(paths, std::vector<std::string>{fx.path("d/" + odd)});
    }
};

QTEST_GUILESS_MAIN(TestDirectoryWalker)
#include "tst_directorywalker.moc"
