/*
 * Deletes real trees in a fixture and checks both what is gone and what must survive. removeTree
 * returns a std::error_code, which is false when nothing went wrong, so a negated call means
 * success. Links and mount points lead out of the tree in different ways, and each test keeps a
 * file on the far side that must still exist afterwards.
 */
#include <QtTest>
#include <sys/mount.h>

#include "Platform/Paths.h"
#include "Platform/TreeRemover.h"
#include "TestSupport.h"

using namespace tidvex;

// Deletion that never follows a link and never leaves its file system.
class TestTreeRemover : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removesATreeButNotWhatItsLinksPointTo()
    {
        test::Fixture fx;
        // The fixture root is resolved first, because a link anywhere on the way to the tree makes
        // removeTree refuse.
        const std::string root = *paths::resolved(fx.root());
        fx.write("outside/keep/file", "k");
        fx.write("tree/a/b/c.txt", "c");
        // Names are plain bytes: a line break and bytes that are not UTF-8 must not stop the
        // removal.
        fx.write("tree/two\nlines \xff\xfe/x", "x");
        // Handed to a command line tool, this name would read as an option.
        fx.write("tree/-rf", "d");
        fx.symlink("tree/a/to-outside", root + "/outside");
        fx.symlink("tree/to-file", root + "/outside/keep/file");
        fx.symlink("tree/dangling", root + "/nowhere");
        QVERIFY(!TreeRemover::removeTree(root + "/tree"));
        QVERIFY(!fx.exists("tree"));
        QVERIFY(fx.exists("outside/keep/file"));
    }

    void aLinkIsRemovedAsItself()
    {
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        fx.write("target/file", "t");
        fx.symlink("link", root + "/target");
        // A trailing slash normally makes the system follow a link to its folder. Here the link
        // itself must go and the folder must stay.
        QVERIFY(!TreeRemover::removeTree(root + "/link/"));
        QVERIFY(!fx.exists("link"));
        QVERIFY(fx.exists("target/file"));
    }

    void aLinkOnTheWayIsNeverFollowed()
    {
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        fx.write("documents/thesis/chapter1", "1");
        fx.symlink("caches", root + "/documents");
        const std::error_code error = TreeRemover::removeTree(root + "/caches/thesis");
        // Refusing to follow a link can surface as either error, depending on whether a folder was
        // also demanded when it was opened.
        QVERIFY(error.value() == ELOOP || error.value() == ENOTDIR);
        QVERIFY(fx.exists("documents/thesis/chapter1"));
    }

    void refusesWhatNamesNoEntry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        QTest::newRow("root") << "/" << EBUSY;
        QTest::newRow("relative") << "some/where" << EINVAL;
        QTest::newRow("dot-dot") << "/a/b/.." << EINVAL;
        QTest::newRow("dot") << "/a/." << EINVAL;
        // Resolved, this would be /etc/x. It is refused for the .. in its middle, wherever the
        // path might lead.
        QTest::newRow("dot-dot inside") << "/usr/../etc/x" << EINVAL;
    }

    void refusesWhatNamesNoEntry()
    {
        QFETCH(QString, path);
        QFETCH(int, error);
        QCOMPARE(TreeRemover::removeTree(path.toStdString()).value(), error);
    }

    void doesNotCrossIntoAnotherFileSystem()
    {
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        fx.write("tree/plain", "p");
        const std::string mount = fx.mkdir("tree/mounted");
        // Mounting needs privileges that an ordinary account lacks, so the test is skipped there
        // rather than failed.
        if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("cannot mount a scratch file system here");
        // Declared after the fixture and so destroyed before it, also when a check fails and
        // returns early. The mount is therefore detached before the fixture goes.
        struct Unmount {
            std::string path;
            ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
        } unmount{mount};
        // Written after the mount, so the file lives on the mounted file system and not in the
        // folder beneath it.
        fx.write("tree/mounted/other-volume", "o");
        QCOMPARE(TreeRemover::removeTree(root + "/tree").value(), EXDEV);
        // Meeting the mount does not end the work: what lies on the tree's own file system is
        // removed, and EXDEV reports the rest.
        QVERIFY(!fx.exists("tree/plain"));
        QVERIFY(fx.exists("tree/mounted/other-volume"));
        // Starting at the mount point itself is crossing too.
        QCOMPARE(TreeRemover::removeTree(mount).value(), EXDEV);
        QVERIFY(fx.exists("tree/mounted/other-volume"));
    }
};

QTEST_GUILESS_MAIN(TestTreeRemover)
#include "tst_treeremover.moc"
