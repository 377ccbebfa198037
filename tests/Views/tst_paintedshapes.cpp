#include <QtTest>

#include <QPainter>
#include <cmath>

#include "Views/Components/ArcShape.h"
#include "Views/Components/Blur.h"
#include "Views/Components/GradientShape.h"
#include "Views/Components/SoftShadow.h"

using namespace tidvex;

namespace {

QImage render(QQuickPaintedItem& item, int w, int h)
{
    item.setSize(QSizeF(w, h));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Alpha at the middle of a ring of a 100-point item (line 10) at `degrees` clockwise from 3 o'clock.
int ringAlpha(const QImage& image, double degrees)
{
    const double r = (100 - 10) / 2.0;
    const double a = degrees * M_PI / 180;
    return qAlpha(image.pixel(int(50 + r * std::cos(a)), int(50 + r * std::sin(a))));
}

}  // namespace

class TestPaintedShapes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arcRunsClockwiseFromThreeOClock()
    {
        ArcShape arc;
        arc.setLineWidth(10);
        arc.setColor(Qt::red);
        arc.setTrimFrom(0);
        arc.setTrimTo(0.25);
        const QImage image = render(arc, 100, 100);
        QVERIFY(ringAlpha(image, 45) > 200);   // between 3 and 6 o'clock (y grows downwards)
        QCOMPARE(ringAlpha(image, -45), 0);     // not towards 12 o'clock
        QCOMPARE(ringAlpha(image, 135), 0);
        // The stroke lies inside the frame: with a margin of 10 around a 100-point frame,
        // nothing beyond the frame's edge (radius 50), full strength just inside it.
        ArcShape framed;
        framed.setLineWidth(10);
        framed.setMargin(10);
        const QImage f = render(framed, 120, 120);
        QCOMPARE(qAlpha(f.pixel(60 + 51, 60)), 0);
        QVERIFY(qAlpha(f.pixel(60 + 48, 60)) > 200);
        QVERIFY(qAlpha(f.pixel(60 + 41, 60)) > 200);
        QCOMPARE(qAlpha(f.pixel(60 + 38, 60)), 0);
    }

    void emptyTrimDrawsNothing()
    {
        ArcShape arc;
        arc.setLineWidth(10);
        arc.setTrimFrom(0.4);
        arc.setTrimTo(0.4);
        const QImage image = render(arc, 100, 100);
        for (double d = 0; d < 360; d += 15)
            QCOMPARE(ringAlpha(image, d), 0);
    }

    void angularGradientFollowsTheArc()
    {
        // From blue at 12 o'clock clockwise to red at 6 o'clock.
        double conical = 0;
        const auto stops = ArcShape::angularStops({Qt::blue, Qt::red}, -90, 90, &conical);
        QCOMPARE(conical, -90.0);
        ArcShape arc;
        arc.setLineWidth(10);
        arc.setGradientColors({QColor(Qt::blue), QColor(Qt::red)});
        arc.setGradientStartAngle(-90);
        arc.setGradientEndAngle(90);
        const QImage image = render(arc, 100, 100);
        const QRgb nearStart = image.pixel(int(50 + 45 * std::cos(-80 * M_PI / 180)), int(50 + 45 * std::sin(-80 * M_PI / 180)));
        const QRgb nearEnd = image.pixel(int(50 + 45 * std::cos(80 * M_PI / 180)), int(50 + 45 * std::sin(80 * M_PI / 180)));
        QVERIFY2(qBlue(nearStart) > 200 && qRed(nearStart) < 60, qPrintable(QString::number(nearStart, 16)));
        QVERIFY2(qRed(nearEnd) > 200 && qBlue(nearEnd) < 60, qPrintable(QString::number(nearEnd, 16)));
        // Stops ascend, as a gradient needs.
        for (int i = 1; i < stops.size(); ++i)
            QVERIFY(stops[i].first > stops[i - 1].first);
    }

    void gradientShapeBorderInside()
    {
        GradientShape shape;
        shape.setColors({QColor(Qt::white)});
        shape.setBorderColor(Qt::black);
        shape.setBorderWidth(2);
        shape.setCornerRadius(0);
        const QImage image = render(shape, 40, 20);
        QCOMPARE(qRed(image.pixel(0, 10)), 0);   // the border is inside the edge
        QCOMPARE(qRed(image.pixel(20, 10)), 255);
        // Diagonal gradient: top-leading blue, bottom-trailing red.
        GradientShape diagonal;
        diagonal.setColors({QColor(Qt::blue), QColor(Qt::red)});
        diagonal.setStart({0, 0});
        diagonal.setEnd({1, 1});
        const QImage g = render(diagonal, 40, 40);
        QVERIFY(qBlue(g.pixel(1, 1)) > 230);
        QVERIFY(qRed(g.pixel(38, 38)) > 230);
    }

    void blurSpreadsAndKeepsMass()
    {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.fillRect(QRect(20, 20, 20, 20), Qt::black);
        }
        auto mass = [](const QImage& img) {
            qint64 sum = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    sum += qAlpha(img.pixel(x, y));
            return sum;
        };
        const qint64 before = mass(image);
        blurImage(image, 8);
        QVERIFY(qAlpha(image.pixel(16, 30)) > 0);      // spread past the edge
        QVERIFY(qAlpha(image.pixel(30, 30)) < 255);    // and softened inside
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);        // far away stays clear
        QVERIFY(std::abs(mass(image) - before) < before / 20);
        QVERIFY(blurMargin(8) >= 12);
        QCOMPARE(blurMargin(0), 0);
    }

    // A shadow is blurred once per look and kept: equal shadows share one layer, any change
    // of what shapes it (colour, size) is a new one, and going back finds the first again.
    void shadowsBlurredOncePerLook()
    {
        BlurCache::shared().clear();
        auto shadow = [](SoftShadow& s, QColor color) {
            s.setBlurRadius(6);
            s.setCornerRadius(8);
            s.setOffsetY(2);
            s.setColor(color);
        };
        const QColor grey(0, 0, 0, 80);
        SoftShadow a;
        shadow(a, grey);
        const int m = a.margin();
        const QImage first = render(a, 100 + 2 * m, 40 + 2 * m);
        QVERIFY(qAlpha(first.pixel(50 + m, 20 + m)) > 0);
        QCOMPARE(BlurCache::shared().count(), 1);

        SoftShadow b;
        shadow(b, grey);
        QCOMPARE(render(b, 100 + 2 * m, 40 + 2 * m), first);
        QCOMPARE(BlurCache::shared().count(), 1);

        b.setColor(QColor(255, 0, 0, 80));
        const QImage red = render(b, 100 + 2 * m, 40 + 2 * m);
        QVERIFY(qRed(red.pixel(50 + m, 20 + m)) > 0);
        QCOMPARE(BlurCache::shared().count(), 2);
        b.setColor(grey);
        QCOMPARE(render(b, 100 + 2 * m, 40 + 2 * m), first);
        QCOMPARE(BlurCache::shared().count(), 2);

        render(b, 120 + 2 * m, 40 + 2 * m);
        QCOMPARE(BlurCache::shared().count(), 3);
    }

    void blurCacheIsBounded()
    {
        BlurCache cache(64 * 1024);
        QImage layer(64, 64, QImage::Format_ARGB32_Premultiplied);  // 16 KB
        layer.fill(Qt::black);
        for (int i = 0; i < 10; ++i)
            cache.insert(QByteArray::number(i), layer);
        QVERIFY(cache.count() <= 4);
        QVERIFY(!cache.find("9").isNull());
        QVERIFY(cache.find("0").isNull());
    }
};

QTEST_MAIN(TestPaintedShapes)
#include "tst_paintedshapes.moc"
