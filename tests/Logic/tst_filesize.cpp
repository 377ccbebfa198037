/*
 * Checks FileSizeCalculator::size against the space that real files occupy on disk. Expected
 * values come from allocatedOf at run time, because the same content can take a different number
 * of blocks on another file system. Each test owns a local fixture, so none depends on another's
 * files.
 */
#include <QtTest>
#include <sys/stat.h>

#include "Logic/Utilities/FileSize.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {
// Uses lstat so that a link is measured itself. A failed call gives -1, which no real size equals;
// 8 blocks give 4096.
int64_t allocatedOf(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? int64_t(st.st_blocks) * 512 : -1;
}
}  // namespace

class TestFileSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sparseFileCountsWhatItOccupies()
    {
        test::Fixture fx;
        const std::string p = fx.sparse("big.iso", 4'000'000'000);
        const auto size = FileSizeCalculator::size(p);
        QVERIFY(size);
        QCOMPARE(*size, allocatedOf(p));
        // The file is 4,000,000,000 bytes long but holds almost no data, so a result based on its
        // length would fail here.
        QVERIFY(*size < 1'000'000);
    }

    void linkIsMeasuredNotItsTarget()
    {
        test::Fixture fx;
        fx.file("target/data.bin", 2'000'000);
        const std::string link = fx.symlink("link", fx.path("target"));
        QCOMPARE(FileSizeCalculator::size(link), std::optional<int64_t>(allocatedOf(link)));
        QVERIFY(*FileSizeCalculator::size(link) < 2'000'000);
    }

    void folderSumsVisibleRegularFilesAtAnyDepth()
    {
        test::Fixture fx;
        const std::string a = fx.file("Some.app/Contents/MacOS/binary", 300'000);
        const std::string b = fx.file("Some.app/Contents/Resources/deep/more/icon.icns", 50'000);
        fx.file("Some.app/.hidden", 900'000);
        fx.file("Some.app/.git/objects/blob", 900'000);
        fx.file("outside.bin", 700'000);
        fx.symlink("Some.app/Contents/outside-link", fx.path("outside.bin"));
        // This link leads to a folder that contains Some.app itself, so following links would walk
        // in circles as well as count outside files.
        fx.symlink("Some.app/Contents/dir-link", fx.root());
        QCOMPARE(FileSizeCalculator::size(fx.path("Some.app")),
                 std::optional<int64_t>(allocatedOf(a) + allocatedOf(b)));
    }

    void edgeCases()
    {
        test::Fixture fx;
        fx.file("hidden-only/.a", 100'000);
        fx.file("hidden-only/.cache/b", 100'000);
        // A folder with nothing to count gives 0, while a path that does not exist gives no value;
        // callers can tell the two apart.
        QCOMPARE(FileSizeCalculator::size(fx.path("hidden-only")), std::optional<int64_t>(0));
        fx.mkdir("empty");
        QCOMPARE(FileSizeCalculator::size(fx.path("empty")), std::optional<int64_t>(0));
        QCOMPARE(FileSizeCalculator::size(fx.path("missing")), std::nullopt);
        // A dangling link still has a size of its own.
        const std::string dangling = fx.symlink("dangling", fx.path("nowhere"));
        QCOMPARE(FileSizeCalculator::size(dangling), std::optional<int64_t>(allocatedOf(dangling)));
    }
};

QTEST_GUILESS_MAIN(TestFileSize)
#include "tst_filesize.moc"
