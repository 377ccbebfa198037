#include "Services/Gui/TrayStatusItem.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace tidvex {

TrayStatusItem::TrayStatusItem(QObject* parent)
    : MenuBarStatusItem(parent),
      m_hasButton(QSystemTrayIcon::isSystemTrayAvailable())
{
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A plain click is the item's action; context and middle clicks are not.
        if (reason != QSystemTrayIcon::Trigger)
            return;
        m_lastClick = QCursor::pos();
        Q_EMIT buttonClicked();
    });
}

TrayStatusItem::~TrayStatusItem() { m_icon.hide(); }

void TrayStatusItem::setContextMenu(const QStringList& titles)
{
    m_menu.clear();
    for (int index = 0; index < titles.size(); ++index)
        connect(m_menu.addAction(titles[index]), &QAction::triggered, this,
                [this, index] { Q_EMIT contextMenuChosen(index); });
    m_icon.setContextMenu(titles.isEmpty() ? nullptr : &m_menu);
}

// The tray protocols have no stored position to name: the name identifies the icon.
void TrayStatusItem::setAutosaveName(const QString& name) { m_icon.setObjectName(name); }

void TrayStatusItem::setVisible(bool visible)
{
    m_wantsVisible = visible;
    updateVisibility();
}

// Shown only with an image: a tray icon without one is refused with a warning.
void TrayStatusItem::updateVisibility()
{
    const bool show = m_hasButton && m_wantsVisible && !m_removed && !m_icon.icon().isNull();
    if (show != m_icon.isVisible())
        m_icon.setVisible(show);
}

void TrayStatusItem::setImage(const QImage& image, QSize pointSize, bool isTemplate)
{
    if (!m_hasButton || image.isNull())
        return;
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(QPixmap::fromImage(iconImage(image, pointSize * scale, isTemplate)));
    m_icon.setIcon(icon);
    updateVisibility();
}

void TrayStatusItem::setToolTip(const QString& text)
{
    if (m_hasButton)
        m_icon.setToolTip(text);
}

QRect TrayStatusItem::buttonBounds() const
{
    const QRect geometry = m_icon.geometry();
    if (geometry.isValid() && !geometry.isEmpty())
        return geometry;
    return QRect(m_lastClick, QSize(1, 1));
}

void TrayStatusItem::remove()
{
    m_removed = true;
    updateVisibility();
}

QImage TrayStatusItem::iconImage(const QImage& image, QSize size, bool isTemplate)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (image.isNull() || size.isEmpty())
        return canvas;
    // A template's outline needs room inside the square.
    const int outline = isTemplate ? std::max(1, (std::min(size.width(), size.height()) + 9) / 18) : 0;
    const QSize room = size - QSize(2 * outline, 2 * outline);
    QSize drawn = image.size();
    if (drawn.width() > room.width() || drawn.height() > room.height())
        drawn.scale(room, Qt::KeepAspectRatio);
    const QRect target(QPoint((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isTemplate) {
        painter.drawImage(target, image);
        return canvas;
    }
    // Neither the tray nor the palette says what colour the panel is, so the shape reads on
    // any: a light glyph inside a dark outline.
    auto tinted = [&](const QColor& colour) {
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        QPainter p(&shape);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shape.rect(), colour);
        return shape;
    };
    const QImage dark = tinted(outlineColour());
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if (dx * dx + dy * dy <= outline * outline + outline)
                painter.drawImage(QPoint(dx, dy), dark);
    painter.drawImage(QPoint(0, 0), tinted(glyphColour()));
    return canvas;
}

}  // namespace tidvex
