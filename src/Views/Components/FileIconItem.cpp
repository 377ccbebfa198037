/*
 * Keeps the shared cache's icon for the current path and paints it centred, as large as the item
 * allows without distortion.
 */
#include "Views/Components/FileIconItem.h"

#include <QPainter>

#include "Views/Components/FileIconCache.h"

namespace tidvex {

FileIconItem::FileIconItem(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
    setImplicitSize(32, 32);
}

void FileIconItem::setPath(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    m_image = FileIconCache::shared().icon(path);
    Q_EMIT pathChanged();
    update();
}

void FileIconItem::paint(QPainter* painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A 64 by 64 icon in a 100 by 50 item becomes 50 by 50, placed 25 from the left.
    const QSizeF target = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF rect(QPointF((width() - target.width()) / 2, (height() - target.height()) / 2), target);
    painter->drawImage(rect, m_image);
}

}  // namespace tidvex
