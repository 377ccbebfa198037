/*
 * Checks that AppIconImage::read turns an icon file into an image of bounded size, or into a null
 * image when it cannot. The raster files are made on the spot with QImageWriter and the SVG is
 * written as text, both inside a fixture folder, so no sample files are needed. For raster images
 * the decode size is an upper limit, while an SVG is drawn at exactly that width.
 */
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

#include "TestSupport.h"
#include "Views/Uninstall/AppIconImage.h"

using namespace tidvex;

class TestAppIconImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Icon files load through the image plugins at no more than the decode size; anything
    // unreadable gives nothing, so the view shows its fallback symbol.
    void readsIconFiles_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("side");
        QTest::newRow("png") << "png" << 64;
        QTest::newRow("large png is scaled down") << "png" << 512;
        QTest::newRow("icns") << "icns" << 256;
    }
    void readsIconFiles()
    {
        QFETCH(QString, format);
        QFETCH(int, side);
        // Image plugins differ between machines. The skip ends this data row only, and the others
        // still run.
        if (!QImageWriter::supportedImageFormats().contains(format.toLatin1()))
            QSKIP("no image plugin for this format");
        test::Fixture fx;
        const QString path = QString::fromStdString(fx.path("icon." + format.toStdString()));
        // A new QImage has undefined pixels, so it must be filled before it is written.
        QImage source(side, side, QImage::Format_ARGB32);
        source.fill(Qt::red);
        QImageWriter writer(path, format.toLatin1());
        QVERIFY2(writer.write(source), qPrintable(writer.errorString()));
        const QImage image = AppIconImage::read(path);
        QVERIFY(!image.isNull());
        // An image smaller than the decode size keeps its own width and is not enlarged.
        QCOMPARE(image.width(), std::min(side, AppIconImage::decodeSize));
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::red));
    }

    void svgIsRenderedAtTheDecodeSize()
    {
        test::Fixture fx;
        const std::string path = fx.write("icon.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                              "<rect width='10' height='10' fill='#00ff00'/></svg>");
        const QImage image = AppIconImage::read(QString::fromStdString(path));
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), AppIconImage::decodeSize);
    }

    void unreadableGivesNothing()
    {
        test::Fixture fx;
        // The extension promises an icon but the content is plain text, so the file opens and only
        // the decoding can fail.
        const std::string broken = fx.write("broken.icns", "not an image");
        QVERIFY(AppIconImage::read(QString::fromStdString(broken)).isNull());
        QVERIFY(AppIconImage::read(QString::fromStdString(fx.path("missing.png"))).isNull());
        QVERIFY(AppIconImage::read(QString()).isNull());
    }
};

QTEST_MAIN(TestAppIconImage)
#include "tst_appiconimage.moc"
