/*
 * Checks how file icons are shared and how many of them are kept. cacheKey() reduces a path to its
 * extension or, where there is none, to the whole path, and icon() calls the lookup function only
 * when that key has no entry yet. The tests pass in a lookup of their own and count its calls,
 * which shows whether an icon came from the cache. The system's real lookup is tried separately,
 * with paths that exist and paths that don't.
 */
#include <QtTest>

#include "TestSupport.h"
#include "Views/Components/FileIconCache.h"

using namespace tidvex;

class TestFileIconCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("upper-case extension") << "/a/Report.PDF" << "ext:pdf";
        QTest::newRow("lower-case extension") << "/b/b.pdf" << "ext:pdf";
        QTest::newRow("last full stop") << "/a/archive.tar.GZ" << "ext:gz";
        QTest::newRow("bundle with trailing slash") << "/Applications/Tool.app/" << "ext:app";
        QTest::newRow("folder") << "/home/u/Documents" << "path:/home/u/Documents";
        // An extension needs text after the last full stop. The next row adds that a leading full
        // stop starts a hidden file's name and not an extension.
        QTest::newRow("trailing full stop") << "/home/u/name." << "path:/home/u/name.";
        QTest::newRow("dot file") << "/home/u/.bashrc" << "path:/home/u/.bashrc";
        QTest::newRow("dot in a folder name only") << "/home/u.v/readme" << "path:/home/u.v/readme";
        // The two bad bytes become replacement characters when decoded, and the extension behind
        // them is still found.
        QTest::newRow("invalid UTF-8 decoded") << QString::fromUtf8("/x/\xff\xfe.txt") << "ext:txt";
    }
    void keys()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(FileIconCache::cacheKey(path), key);
    }

    void sharedPerExtensionAskedOnce()
    {
        QStringList asked;
        FileIconCache cache([&](const QString& path) {
            asked.append(path);
            QImage image(4, 4, QImage::Format_ARGB32);
            // Every call paints another hue (40, 80, 120 and so on), so two equal images can't
            // come from two separate lookups.
            image.fill(QColor::fromHsv(int(asked.size() * 40) % 360, 200, 200));
            return image;
        });
        const QImage first = cache.icon("/a/Report.PDF");
        const QImage second = cache.icon("/b/b.pdf");
        QCOMPARE(second, first);  // the icon cached for the first
        QCOMPARE(asked, QStringList{"/a/Report.PDF"});
        cache.icon("/Applications/One.app");
        cache.icon("/Applications/Two.app");
        // Both bundles share the key ext:app, so the pair adds one lookup to the one for the PDF
        // files.
        QCOMPARE(asked.size(), 2);
        cache.icon("/home/u/Folder");
        cache.icon("/home/u/Other");
        QCOMPARE(asked.size(), 4);  // no extension: one entry per path
        cache.icon("/home/u/Folder");
        QCOMPARE(asked.size(), 4);
    }

    void bounded()
    {
        int lookups = 0;
        FileIconCache cache(
            [&](const QString&) {
                ++lookups;
                return QImage(2, 2, QImage::Format_ARGB32);
            },
            16);
        // The names have no extension, so each path is a key of its own: 100 keys compete for 16
        // places.
        for (int i = 0; i < 100; ++i)
            cache.icon(QString("/folder/item%1").arg(i));
        QCOMPARE(lookups, 100);
        QVERIFY(cache.count() <= 16);
        QCOMPARE(cache.capacity(), 16);
        // The most recent entries are still there; the oldest left.
        cache.icon("/folder/item99");
        // An unchanged count means that item99 came from the cache; item0 has been pushed out and
        // costs lookup 101.
        QCOMPARE(lookups, 100);
        cache.icon("/folder/item0");
        QCOMPARE(lookups, 101);
    }

    void systemLookupNeverFails()
    {
        test::Fixture fixture;
        fixture.mkdir("Folder");
        fixture.write("notes.txt", "hello");
        const auto lookup = FileIconCache::systemLookup();
        // The fixture creates just the first two paths. A file that is gone, or a bundle that
        // isn't there, must still get some picture.
        for (const std::string& path : {fixture.path("Folder"), fixture.path("notes.txt"), fixture.path("missing.xyz"),
                                        fixture.path("Tool.app/")}) {
            const QImage image = lookup(QString::fromStdString(path));
            QVERIFY2(!image.isNull(), path.c_str());
        }
    }
};

QTEST_MAIN(TestFileIconCache)
#include "tst_fileiconcache.moc"
