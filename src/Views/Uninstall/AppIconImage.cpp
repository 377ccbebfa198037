/*
 * Decodes icon files on pool threads and shares the images between items through one mutex-guarded
 * cache keyed by path. Setting a path shows a cached image at once, or clears the item and queues
 * a read. The worker caches its result, then posts it to the application's thread, where the item
 * takes it only if it still exists and still has that path.
 */
#include "Views/Uninstall/AppIconImage.h"

#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <unistd.h>

#include "Paths/BoundedFile.h"

namespace tidvex {

namespace {

struct IconCache {
    QMutex mutex;
    // Inserts use the default cost of 1, so this limit counts images, not bytes.
    QCache<QString, QImage> images{200};
};

IconCache& cache()
{
    static IconCache shared;
    return shared;
}

}  // namespace

AppIconImage::AppIconImage(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
    setImplicitSize(32, 32);
}

QImage AppIconImage::read(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Opened without blocking and checked to be a regular file before the decoders read it:
    // a FIFO or a device in a bundle's resources cannot hold a thread of the pool.
    const int fd = BoundedFile::openRegular(QFile::encodeName(path).toStdString());
    if (fd < 0)
        return {};
    QFile file;
    // Once open succeeds the QFile closes the descriptor; on failure it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    QImageReader reader(&file, suffix);
    reader.setAutoTransform(true);
    // Pick the largest image not above the decode size (or the smallest above it).
    int best = -1;
    QSize bestSize;
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (count > 1 && !reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        if (!size.isValid())
            continue;
        const bool fits = size.width() <= decodeSize;
        const bool bestFits = bestSize.isValid() && bestSize.width() <= decodeSize;
        // Widths 16, 512, 128, 256 pick 128: 16 is taken first, 128 replaces it, and the wider two
        // lose to one that fits. With only 512 and 256, 256 wins and is scaled down.
        if (best < 0 || (fits && (!bestFits || size.width() > bestSize.width()))
            || (!fits && !bestFits && size.width() < bestSize.width())) {
            best = i;
            bestSize = size;
        }
    }
    // The first reader has moved the file position, so the second needs it back at the start.
    if (!file.seek(0))
        return {};
    QImageReader chosen(&file, suffix);
    chosen.setAutoTransform(true);
    if (best > 0)
        chosen.jumpToImage(best);
    const bool scalable = chosen.format() == "svg" || chosen.format() == "svgz";
    // A 24x24 SVG is rendered at 128x128 rather than enlarged later from 24 pixels.
    if (bestSize.isValid() && (bestSize.width() > decodeSize || scalable))
        chosen.setScaledSize(bestSize.scaled(decodeSize, decodeSize, Qt::KeepAspectRatio));
    else if (!bestSize.isValid())
        chosen.setScaledSize(QSize(decodeSize, decodeSize));  // vector images without a size
    QImage image = chosen.read();
    if (image.isNull() || image.width() <= decodeSize)
        return image;
    return image.scaled(decodeSize, decodeSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void AppIconImage::setPath(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
    {
        QMutexLocker lock(&cache().mutex);
        // The cache owns the image and another thread's insert may evict it, so it is copied under
        // the lock.
        if (const QImage* hit = cache().images.object(path)) {
            setImage(*hit);
            return;
        }
    }
    setImage({});
    if (path.isEmpty())
        return;
    QPointer<AppIconImage> self(this);
    QThreadPool::globalInstance()->start([self, path] {
        const QImage image = read(path);
        {
            QMutexLocker lock(&cache().mutex);
            // A null image is stored too, so an unreadable file is not read again while its entry
            // lasts.
            cache().images.insert(path, new QImage(image));
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, path, image] {
                if (self && self->m_path == path)
                    self->setImage(image);
            },
            Qt::QueuedConnection);
    });
}

void AppIconImage::setImage(const QImage& image)
{
    const bool wasLoaded = loaded();
    m_image = image;
    update();
    if (wasLoaded != loaded())
        Q_EMIT loadedChanged();
}

void AppIconImage::paint(QPainter* painter) { paintImageFitted(painter, m_image); }

}  // namespace tidvex
