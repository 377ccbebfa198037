/*
 * Fetches the icon from the shared FileIconCache when the path changes and keeps it, so painting
 * only hands the stored image to paintImageFitted.
 */
#include "Views/Components/FileIcon.h"

#include <QPainter>

#include "Views/Components/FileIconCache.h"

namespace tidvex {

FileIcon::FileIcon(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
    setImplicitSize(32, 32);
}

void FileIcon::setPath(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    m_image = FileIconCache::shared().icon(path);
    Q_EMIT pathChanged();
    update();
}

void FileIcon::paint(QPainter* painter) { paintImageFitted(painter, m_image); }

}  // namespace tidvex
