/*
 * Renders painted items into plain images, without a window, and checks pixels of arcs, gradients,
 * blurs and shadows. The blur tests share one pattern: draw the shape plainly, blur it with a slow
 * reference written straight from the definition, and compare every channel with what the
 * production code gives. Blurs of all four channels must match exactly, while those that blur only
 * coverage and colour it afterwards may differ by 2. Shadows keep their blurred layers in a
 * process-wide cache, so tests that depend on its contents clear it first.
 */
#include <QtTest>

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Views/Components/ArcShape.h"
#include "Views/Components/Blur.h"
#include "Views/Components/GradientShape.h"
#include "Views/Components/SoftShadow.h"

using namespace tidvex;

namespace {

// Calls paint() directly, so the item needs no scene. The size has to be set before painting
// because items lay themselves out from it, and the transparent fill matters because a new QImage
// holds undefined pixels.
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
    // The stroke is 10 wide and lies inside the edge, so its middle runs at radius 45. At 45
    // degrees that is pixel (81, 81), below and to the right of the centre, since y grows
    // downwards.
    const double r = (100 - 10) / 2.0;
    const double a = degrees * M_PI / 180;
    return qAlpha(image.pixel(int(50 + r * std::cos(a)), int(50 + r * std::sin(a))));
}

// The blur by its plain definition: for each of three boxes, every row and then every column
// becomes the mean of the 2r+1 samples around each pixel (transparent outside), rounded down,
// channel by channel. The boxes approximate a Gaussian of standard deviation radius / 2.
QImage referenceBlur(QImage image, double radius)
{
    // The loops below read and write pixels as 32-bit QRgb, so any other format has to be
    // converted first. Premultiplied channels can be averaged separately without transparent
    // pixels tinting the result.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0)
        return image;
    const double sigma = radius / 2;
    // The ideal window for three boxes is sqrt(4 sigma^2 + 1), which is rarely an odd whole
    // number. It is taken down to an odd one, since a window of 2r+1 has a centre pixel, and mixed
    // with the next odd size. Radius 8 gives sigma 4 and 8.06, so 8 and then 7.
    int lower = int(std::floor(std::sqrt(4 * sigma * sigma + 1)));
    if (lower % 2 == 0)
        --lower;
    // How many of the three boxes use the smaller window so that the combined variance comes
    // closest to sigma squared. For radius 8 this is -48 / -32 = 1.5, rounded to 2: windows 7, 7
    // and 9, or r = 3, 3 and 4. For radius 9 it is 2.925, so all three are 9 wide.
    const long lowerCount = std::lround((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4));
    const int w = image.width();
    const int h = image.height();
    for (int box = 0; box < 3; ++box) {
        const int r = ((box < lowerCount ? lower : lower + 2) - 1) / 2;
        for (const bool down : {false, true}) {
            // Each pass reads from a copy, as writing in place would feed already averaged pixels
            // into their neighbours.
            const QImage in = image.copy();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    uint out = 0;
                    for (int shift : {0, 8, 16, 24}) {
                        int sum = 0;
                        for (int k = -r; k <= r; ++k) {
                            const int sx = down ? x : x + k;
                            const int sy = down ? y + k : y;
                            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                                sum += int((reinterpret_cast<const QRgb*>(in.constScanLine(sy))[sx] >> shift) & 0xff);
                        }
                        // The divisor stays 2r+1 even where samples fell outside the image, so
                        // colour fades at the border. Integer division rounds down in every pass:
                        // a lone 255 with r = 3 becomes 36. Order and rounding therefore both
                        // belong to the expected result.
                        out |= uint(sum / (2 * r + 1)) << shift;
                    }
                    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = out;
                }
            }
        }
    }
    return image;
}

// The largest difference of any channel between two premultiplied pictures of one size, and
// where it is.
struct Difference {
    int most = 0;
    QPoint at;
};
// Both images must have the same size, as the loops follow the first one's. Of equal differences
// the first in row order is reported.
Difference difference(const QImage& a, const QImage& b)
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = reinterpret_cast<const QRgb*>(x.constScanLine(row))[col];
            const QRgb q = reinterpret_cast<const QRgb*>(y.constScanLine(row))[col];
            for (int shift : {0, 8, 16, 24}) {
                // Each channel is made an int before subtracting, because unsigned values would
                // wrap around when q is larger.
                const int delta = std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
                if (delta > d.most)
                    d = {delta, QPoint(col, row)};
            }
        }
    return d;
}

// Gives messages like "card: off by 3 at 12,7", so a failing row names its case and the pixel to
// look at.
QByteArray describe(const char* name, const Difference& d)
{
    return QByteArray(name) + ": off by " + QByteArray::number(d.most) + " at " + QByteArray::number(d.at.x()) + "," +
           QByteArray::number(d.at.y());
}

// What the shadows draw: a rounded rectangle, or a glyph centred in the rectangle.
void drawShape(QPainter* p, const QRectF& rect, double corner, const QString& glyph, const QColor& color)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    // A glyph takes precedence and ignores the corner. Its pixel size is the rectangle's height,
    // which the shadow test has to repeat on the item for the two drawings to line up.
    if (!glyph.isEmpty()) {
        QFont font("DejaVu Sans");
        font.setPixelSize(int(rect.height()));
        p->setFont(font);
        p->setPen(color);
        p->drawText(rect, Qt::AlignCenter, glyph);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, corner, corner);
    p->fillPath(path, color);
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
        // A quarter of the turn covers 0 to 90 degrees, so 45 lies in the middle of the stroke
        // while -45 and 135 lie well outside it.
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
        // The centre is at 60 and the stroke covers radii 40 to 50. The four pixels lie just
        // outside it, near its outer edge, near its inner edge, and in the hole.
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
        // Looks in 24 directions, so a stroke drawn all the way round by mistake would be caught
        // as well as a dot at 0.4.
        for (double d = 0; d < 360; d += 15)
            QCOMPARE(ringAlpha(image, d), 0);
    }

    void angularGradientFollowsTheArc()
    {
        // From blue at 12 o'clock clockwise to red at 6 o'clock.
        double conical = 0;
        // The last argument receives the angle at which the conical gradient starts; here that is
        // the gradient's own start, -90.
        const auto stops = ArcShape::angularStops({Qt::blue, Qt::red}, -90, 90, &conical);
        QCOMPARE(conical, -90.0);
        ArcShape arc;
        arc.setLineWidth(10);
        arc.setGradientColors({QColor(Qt::blue), QColor(Qt::red)});
        arc.setGradientStartAngle(-90);
        arc.setGradientEndAngle(90);
        const QImage image = render(arc, 100, 100);
        // Sampled 10 degrees inside each end of the gradient. That is 10/180 of the way, where red
        // has only reached about 14 of 255, well within the limit of 60.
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
        // Start and end are fractions of the item's size. The centre of pixel (1, 1) is 1.5/40
        // along the diagonal, so blue is still about 245.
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
            // The square sits 20 pixels from every border while radius 8 reaches 3 + 3 + 4 = 10,
            // so no alpha is lost over the edge and the mass can be compared.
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
        // Column 30 is exactly 10 from the first clear column, 40, so the very end of the blur's
        // reach touches it and takes it just below 255.
        QVERIFY(qAlpha(image.pixel(30, 30)) < 255);    // and softened inside
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);        // far away stays clear
        // The mass is 400 * 255 = 102000 and may change by less than 5%; rounding down in each
        // pass costs a little.
        QVERIFY(std::abs(mass(image) - before) < before / 20);
        QVERIFY(blurMargin(8) >= 12);
        QCOMPARE(blurMargin(0), 0);
    }

    // Both ways of blurring give today's picture: any colours (four channels) exactly, a shape
    // in one colour (only its coverage blurred, then coloured) within 2 on every channel.
    void blurMatchesThePlainBoxBlur()
    {
        const QColor dark(0, 0, 0, 60);
        const QColor light(255, 250, 240, 200);
        const QColor blue(10, 132, 255, 150);
        struct Case {
            const char* name;
            QSize size;
            QRectF shape;
            double corner;
            QString glyph;
            double radius;
            QColor color;
        };
        // The rows aim at edges of the algorithm: radius 2.5 gives windows 1, 3 and 3, so its
        // first box changes nothing; the 3 by 2 image is narrower than its windows 5, 5 and 7;
        // another shape is cut off by the image's border.
        const Case cases[] = {
            {"card", {260, 150}, {36, 38, 188, 80}, 12, {}, 16, dark},
            {"wide card, large radius", {330, 170}, {38, 38, 254, 94}, 18, {}, 24, blue},
            {"small rect, odd sizes", {61, 45}, {15.5, 14.5, 31, 17}, 5, {}, 8, light},
            {"capsule, odd radius", {105, 47}, {12, 12, 81, 23}, 20, {}, 7, blue},
            {"icon glow", {54, 54}, {16, 16, 22, 22}, 11, {}, 5, light},
            {"fractional radius", {40, 31}, {7, 7, 26, 17}, 4, {}, 2.5, dark},
            {"glyph", {70, 64}, {11, 10, 48, 44}, 0, "Ag", 6, blue},
            {"one pixel", {23, 23}, {11, 11, 1, 1}, 0, {}, 6, light},
            {"shape past the edges", {41, 29}, {-6, -4, 44, 40}, 8, {}, 9, blue},
            {"image narrower than the window", {3, 2}, {0, 0, 3, 2}, 0, {}, 6, QColor(20, 20, 20)},
            {"empty layer", {40, 30}, {}, 0, {}, 9, dark},
            {"radius 0", {30, 20}, {5.5, 5, 19, 10}, 4, {}, 0, light},
        };
        for (const Case& c : cases) {
            QImage argb(c.size, QImage::Format_ARGB32_Premultiplied);
            argb.fill(Qt::transparent);
            // An Alpha8 image keeps only the alpha of what is painted, so the same drawing gives
            // the coverage for the one-colour way.
            QImage coverage(c.size, QImage::Format_Alpha8);
            coverage.fill(0);
            if (!c.shape.isEmpty())
                for (QImage* image : {&argb, &coverage}) {
                    QPainter p(image);
                    drawShape(&p, c.shape, c.corner, c.glyph, c.color);
                }
            const QImage expected = referenceBlur(argb, c.radius);

            QImage fourChannels = argb;
            blurImage(fourChannels, c.radius);
            const Difference exact = difference(fourChannels, expected);
            QVERIFY2(exact.most == 0, describe(c.name, exact));

            blurImage(coverage, c.radius);
            // Here the colour is applied after the blur has rounded, whereas the reference rounds
            // each channel by itself, hence the tolerance.
            const Difference close = difference(colourised(coverage, c.color), expected);
            QVERIFY2(close.most <= 2, describe(c.name, close));
            QImage blank(c.size, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            // Two blank pictures would match perfectly, so the expected one must be blank for the
            // empty layer and for no other case.
            QVERIFY2((expected == blank) == c.shape.isEmpty(), c.name);  // the case shows something
        }
    }

    // The shadow item draws its shape where it did (the margin and offset unchanged) and
    // blurs it as the plain box blur does.
    void shadowMatchesThePlainBoxBlur()
    {
        // Starts with an empty cache, so the shadows compared below are not layers left by an
        // earlier test.
        BlurCache::shared().clear();
        struct Case {
            const char* name;
            QSizeF shape;
            double corner;
            QString glyph;
            double radius;
            QPointF offset;
            QColor color;
        };
        const Case cases[] = {
            {"card", {180, 90}, 14, {}, 12, {0, 4}, QColor(0, 0, 0, 50)},
            {"glow", {30, 30}, 15, {}, 9, {-3, 0}, QColor(255, 214, 10, 170)},
            {"glyph", {40, 40}, 0, "Ag", 5, {1, 2}, QColor(90, 200, 250, 220)},
        };
        for (const Case& c : cases) {
            SoftShadow shadow;
            shadow.setCornerRadius(c.corner);
            shadow.setBlurRadius(c.radius);
            shadow.setOffsetX(c.offset.x());
            shadow.setOffsetY(c.offset.y());
            shadow.setColor(c.color);
            if (!c.glyph.isEmpty()) {
                shadow.setGlyph(c.glyph);
                shadow.setFontFamily("DejaVu Sans");
                shadow.setFontPixelSize(c.shape.height());
            }
            // The margin makes room for the blur plus the larger offset on every side, whatever
            // the offset's direction: (-3, 0) adds 3 just as (3, 0) would.
            const int m = shadow.margin();
            QCOMPARE(m,
                     blurMargin(c.radius) + int(std::ceil(std::max(std::abs(c.offset.x()), std::abs(c.offset.y())))));
            const QSize size = (c.shape + QSizeF(2 * m, 2 * m)).toSize();
            const QImage drawn = render(shadow, size.width(), size.height());

            QImage plain(size, QImage::Format_ARGB32_Premultiplied);
            plain.fill(Qt::transparent);
            {
                QPainter p(&plain);
                // The shape starts at the margin and is moved by the offset, while the item's size
                // stays put. A shadow that shifted its frame instead would fail here.
                drawShape(&p, QRectF(QPointF(m, m) + c.offset, c.shape), c.corner, c.glyph, c.color);
            }
            const Difference d = difference(drawn, referenceBlur(plain, c.radius));
            QVERIFY2(d.most <= 2, describe(c.name, d));
        }
    }

    // A ring's glow is the ring drawn plainly, then blurred: in one colour through its
    // coverage, with an angular gradient through all four channels.
    void glowMatchesThePlainBoxBlur()
    {
        for (const bool gradient : {false, true}) {
            auto ring = [&](ArcShape& arc, double blur) {
                arc.setLineWidth(8);
                arc.setTrimTo(0.7);
                arc.setRoundCap(true);
                // The plain ring gets the glow's margin as well, so that both rings lie at the
                // same place and only the blur differs.
                arc.setMargin(blurMargin(9));
                arc.setColor(QColor(255, 69, 58, 128));
                if (gradient)
                    arc.setGradientColors({QColor(Qt::blue), QColor(48, 209, 88, 200)});
                arc.setBlurRadius(blur);
            };
            ArcShape plain;
            ring(plain, 0);
            ArcShape glow;
            ring(glow, 9);
            const int side = 60 + 2 * blurMargin(9);
            const QImage expected = referenceBlur(render(plain, side, side), 9);
            const Difference d = difference(render(glow, side, side), expected);
            QVERIFY2(d.most <= (gradient ? 0 : 2), describe(gradient ? "gradient" : "one colour", d));
            // Radius 30 is the frame's edge at 3 o'clock, where the trimmed ring begins. Some
            // alpha there shows that the comparison was not between two empty pictures.
            QVERIFY(qAlpha(expected.pixel(side / 2 + 30, side / 2)) > 0);
        }
    }

    // A shadow is blurred once per look and kept: equal shadows share one layer, any change
    // of what shapes it (colour, size) is a new one, and going back finds the first again.
    void shadowsBlurredOncePerLook()
    {
        BlurCache::shared().clear();
        // Sets everything but the size, which comes from render(), so two items prepared with one
        // colour differ in nothing that shapes the shadow.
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
        // The cache's count stands in for the number of blurs: it goes 1, 1 for an equal shadow, 2
        // for red, 2 on returning to grey, and 3 for the wider size.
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

        // Only the width changes and the picture is not needed; painting is what puts the new
        // layer into the cache.
        render(b, 120 + 2 * m, 40 + 2 * m);
        QCOMPARE(BlurCache::shared().count(), 3);
    }

    void blurCacheIsBounded()
    {
        // A layer takes 64 * 64 * 4 = 16384 bytes, so the limit of 65536 has room for four of the
        // ten.
        BlurCache cache(64 * 1024);
        QImage layer(64, 64, QImage::Format_ARGB32_Premultiplied);  // 16 KB
        layer.fill(Qt::black);
        for (int i = 0; i < 10; ++i)
            cache.insert(QByteArray::number(i), layer);
        QVERIFY(cache.count() <= 4);
        // The newest layer must survive and the oldest must be gone; a missing key gives a null
        // image.
        QVERIFY(!cache.find("9").isNull());
        QVERIFY(cache.find("0").isNull());
    }
};

// Unlike the motion tests, these need a GUI application, because glyphs are drawn with real fonts.
QTEST_MAIN(TestPaintedShapes)
#include "tst_paintedshapes.moc"
