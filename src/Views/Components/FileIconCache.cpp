/*
 * Finds an icon for a file path and remembers it under a key made from the extension or the whole
 * path. icon checks the cache under the mutex, runs the lookup without it, then locks again to
 * store the result. The system lookup tries the MIME type's theme icons first and ends with a
 * symbol drawn from the icon font.
 */
#include "Views/Components/FileIconCache.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <unistd.h>

#include "Paths/BoundedFile.h"
#include "Views/Components/Icons.h"

namespace tidvex {
namespace {

// Without a GUI application no text can be drawn, so the image stays fully transparent but is not
// null.
QImage drawnSymbol(const QString& symbol)
{
    QImage image(FileIconCache::iconSize, FileIconCache::iconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(Icons::family());
    font.setPixelSize(FileIconCache::iconSize);
    p.setFont(font);
    p.setPen(QColor(0x8e, 0x8e, 0x93));
    p.drawText(image.rect(), Qt::AlignCenter, Icons::glyph(symbol));
    return image;
}

}  // namespace

FileIconCache::FileIconCache(Lookup lookup, int capacity) : m_lookup(std::move(lookup))
{
    // Each image costs 1, so the limit counts images; a capacity of 0 or less becomes 1, as the
    // cache would otherwise keep nothing.
    m_cache.setMaxCost(std::max(capacity, 1));
}

FileIconCache& FileIconCache::shared()
{
    static FileIconCache cache;
    return cache;
}

// Trailing slashes go first, so "/a/b.tar.gz/" gives "gz". "/" leaves an empty name and gives an
// empty extension.
QString FileIconCache::pathExtension(const QString& path)
{
    QString name = path;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

// "/a/B.PDF" becomes "ext:pdf", so all PDF names share the icon of whichever was asked first;
// "/a/Makefile" becomes "path:/a/Makefile".
QString FileIconCache::cacheKey(const QString& path)
{
    const QString ext = pathExtension(path).toLower();
    if (!ext.isEmpty())
        return QStringLiteral("ext:") + ext;
    return QStringLiteral("path:") + path;
}

QImage FileIconCache::icon(const QString& path)
{
    const QString key = cacheKey(path);
    Lookup lookup;
    {
        QMutexLocker lock(&m_mutex);
        // The cache owns the hit and may delete it on a later insert, so it is copied while the
        // lock is held.
        if (const QImage* hit = m_cache.object(key))
            return *hit;
        // A copy, so setLookupForTesting can replace the member while this call is still using the
        // old function.
        lookup = m_lookup;
    }
    // Asked outside the lock: two simultaneous misses both ask and the later store wins.
    QImage image = lookup ? lookup(path) : QImage();
    QMutexLocker lock(&m_mutex);
    // The cache takes ownership of the new image and deletes one already stored under the key. A
    // null image is stored as well.
    m_cache.insert(key, new QImage(image), 1);
    return image;
}

int FileIconCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_cache.count());
}

int FileIconCache::capacity() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_cache.maxCost());
}

FileIconCache::Lookup FileIconCache::setLookupForTesting(Lookup lookup)
{
    QMutexLocker lock(&m_mutex);
    auto previous = std::move(m_lookup);
    m_lookup = std::move(lookup);
    // Images from the previous lookup must not answer for the new one.
    m_cache.clear();
    return previous;
}

FileIconCache::Lookup FileIconCache::systemLookup()
{
    return [](const QString& path) -> QImage {
        const QFileInfo info(path);
        const bool isDir = info.isDir();
        const QString ext = pathExtension(path).toLower();
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QMimeDatabase db;
            // The contents are looked at only through a descriptor opened without blocking and
            // checked to be a regular file, so a FIFO swapped in cannot hold the lookup.
            QMimeType mime;
            const int fd = isDir ? -1 : BoundedFile::openRegular(QFile::encodeName(path).toStdString());
            QFile file;
            if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                mime = db.mimeTypeForFileNameAndData(path, &file);
            else if (fd >= 0)
                ::close(fd);
            // An unknown or generic type is tried again by name alone; for files MatchExtension
            // keeps this second attempt from reading the contents.
            if (!mime.isValid() || mime.isDefault())
                mime = db.mimeTypeForFile(path, isDir ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
            QIcon icon = QIcon::fromTheme(mime.iconName());
            if (icon.isNull())
                icon = QIcon::fromTheme(mime.genericIconName());
            if (icon.isNull() && isDir)
                icon = QIcon::fromTheme(QStringLiteral("folder"));
            if (!icon.isNull()) {
                const QImage image = icon.pixmap(iconSize, iconSize).toImage();
                if (!image.isNull())
                    return image;
            }
        }
        // Tested before the folder case, so a directory named "X.app" gets the application symbol
        // when the theme has no icon.
        if (ext == QLatin1String("app"))
            return drawnSymbol(QStringLiteral("app.fill"));
        if (isDir || path.endsWith(QLatin1Char('/')))
            return drawnSymbol(QStringLiteral("folder"));
        return drawnSymbol(QStringLiteral("doc.fill"));
    };
}

}  // namespace tidvex
