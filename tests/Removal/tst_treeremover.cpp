#include <QtTest>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Removal/HeldFolder.h"
#include "Removal/TreeRemover.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// A chain "base/d/d/.../d" of `depth` folders, made through descriptors: it is far deeper
// than any path can name.
bool makeDeepChain(const std::string& base, int depth)
{
    int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; fd >= 0 && i < depth; ++i) {
        ::mkdirat(fd, "d", 0700);
        int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Takes what is left of such a chain apart a hundred levels at a time: the deeper rest is
// lifted up to the base first, so each piece is short enough to name.
void removeDeepChain(const std::string& base)
{
    std::string below = base + "/d";
    for (int i = 0; i < 100; ++i)
        below += "/d";
    const std::string top = base + "/d", lifted = base + "/lifted";
    std::error_code ignored;
    for (;;) {
        const bool more = ::rename(below.c_str(), lifted.c_str()) == 0;
        std::filesystem::remove_all(top, ignored);
        if (!more)
            return;
        ::rename(lifted.c_str(), top.c_str());
    }
}

}  // namespace

// Deletion that never follows a link and never leaves its file system.
class TestTreeRemover : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { HeldFolder::setWalkOnly(false); }

    void aLinkOnTheWayFailsTheHold_data()
    {
        QTest::addColumn<bool>("walkOnly");
        QTest::newRow("openat2 where the kernel has it") << false;
        QTest::newRow("one component at a time") << true;
    }
    void aLinkOnTheWayFailsTheHold()
    {
        QFETCH(bool, walkOnly);
        HeldFolder::setWalkOnly(walkOnly);
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        fx.file("real/keep", 1);
        fx.symlink("link", root + "/real");
        std::error_code error;
        QVERIFY(!HeldFolder::holdEntry(root + "/link/keep", error));
        QVERIFY(error == std::errc::too_many_symbolic_link_levels || error == std::errc::not_a_directory);
        QCOMPARE(TreeRemover::removeTree(root + "/link/keep"), error);
        QVERIFY(fx.exists("real/keep"));

        auto held = HeldFolder::holdEntry(root + "/real/keep", error);
        QVERIFY(held && !error);
        QCOMPARE(held->folder(), root + "/real");
        QVERIFY(held->entry() && S_ISREG(held->entry()->st_mode));
        // Moved away after the hold: the removal stays on the folder that was held.
        QCOMPARE(::rename((root + "/real").c_str(), (root + "/moved").c_str()), 0);
        fx.file("real/keep", 1);
        QVERIFY(!TreeRemover::removeEntry(*held, {}));
        QVERIFY(!fx.exists("moved/keep"));
        QVERIFY(fx.exists("real/keep"));
    }

    void removesATreeButNotWhatItsLinksPointTo()
    {
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        fx.write("outside/keep/file", "k");
        fx.write("tree/a/b/c.txt", "c");
        fx.write("tree/two\nlines \xff\xfe/x", "x");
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
        if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("cannot mount a scratch file system here");
        struct Unmount {
            std::string path;
            ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
        } unmount{mount};
        fx.write("tree/mounted/other-volume", "o");
        QCOMPARE(TreeRemover::removeTree(root + "/tree").value(), EXDEV);
        QVERIFY(!fx.exists("tree/plain"));
        QVERIFY(fx.exists("tree/mounted/other-volume"));
        // Starting at the mount point itself is crossing too.
        QCOMPARE(TreeRemover::removeTree(mount).value(), EXDEV);
        QVERIFY(fx.exists("tree/mounted/other-volume"));
    }

    void aVeryDeepTreeFailsWithoutCrashing()
    {
        // Each level used to cost a stack frame: a tree twenty thousand levels deep (a
        // runaway copy, or another user's folder in /tmp) overflowed the stack. A chain twice as
        // deep as any path can name shows the bound: a walk without one removes it whole.
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        const std::string base = fx.mkdir("deep");
        QVERIFY(makeDeepChain(base, PATH_MAX));
        const std::error_code error = TreeRemover::removeTree(base + "/d");
        removeDeepChain(base);
        QVERIFY2(error.value() == ENAMETOOLONG || error.value() == EMFILE, error.message().c_str());

        // A deep but nameable tree still goes whole.
        QVERIFY(makeDeepChain(base, 500));
        QVERIFY(!TreeRemover::removeTree(base + "/d"));
        QVERIFY(!fx.exists("deep/d"));
    }

    void doesNotEnterABindMountOfTheSameFileSystem()
    {
        // A bind mount has the device number of the folder it shows, so comparing devices
        // alone would walk into it and empty the folder it really is.
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        fx.write("documents/thesis.tex", "t");
        fx.write("cache/plain", "p");
        const std::string mount = fx.mkdir("cache/docs");
        if (::mount((root + "/documents").c_str(), mount.c_str(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("cannot bind-mount here");
        struct Unmount {
            std::string path;
            ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
        } unmount{mount};
        QCOMPARE(TreeRemover::removeTree(root + "/cache").value(), EXDEV);
        QVERIFY(!fx.exists("cache/plain"));
        QVERIFY(fx.exists("documents/thesis.tex"));
        QCOMPARE(TreeRemover::removeTree(mount).value(), EXDEV);
        QVERIFY(fx.exists("documents/thesis.tex"));
    }
};

QTEST_GUILESS_MAIN(TestTreeRemover)
#include "tst_treeremover.moc"
