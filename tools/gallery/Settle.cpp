/*
 * Runs Qt's event loop by hand between pictures and writes images as PNG. The shared limit caps
 * settle() alone; waitFor() goes by its own deadline.
 */
#include "Settle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>

namespace {
int g_limit = 1500;
}

void setSettleLimit(int milliseconds) { g_limit = std::max(0, milliseconds); }

int settleLimit() { return g_limit; }

void settle(int milliseconds)
{
    // With a limit of 0, a request for 300 gives a span of 0, so the loop below makes a single
    // pass.
    const int span = std::min(milliseconds, g_limit);
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < span);
}

bool waitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Tested before the deadline, so a condition that already holds succeeds without running any
    // events.
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool savePicture(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    QImageWriter writer(path, "png");
    writer.setQuality(80);  // zlib's fastest level; the pictures stay lossless
    return writer.write(image);
}
