// Draws the scalable application icon as a square PNG of the given size, for the icon
// theme's pixel folders: render_icon <in.svg> <pixels> <out.png>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Checks the arguments, loads the picture, paints it on a transparent square and saves that;
// status 2 means bad arguments, 1 an unreadable picture or a failed write.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tidvex-icon-render <in.svg> <pixels> <out.png>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    bool ok = false;
    const int pixels = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    // Text such as "48px" clears ok; the cap keeps the image within 4096 x 4096 x 4 bytes, 64 MiB.
    if (!ok || pixels <= 0 || pixels > 4096) {
        std::fprintf(stderr, "tidvex-icon-render: %s: not a size in pixels\n", argv[2]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tidvex-icon-render: %s: not a readable SVG picture\n", argv[1]);
        return 1;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels, which would show wherever the drawing leaves
    // gaps.
    image.fill(Qt::transparent);
    {
        // The inner scope destroys the painter, which ends painting before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "tidvex-icon-render: %s: could not be written\n", argv[3]);
        return 1;
    }
    return 0;
}
