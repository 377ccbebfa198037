#pragma once

#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>

#include "Services/Gui/MenuBarStatusItem.h"

namespace tidvex {

// The status item on the desktop's system tray (StatusNotifierItem or the XEmbed tray).
class TrayStatusItem : public MenuBarStatusItem {
    Q_OBJECT

public:
    explicit TrayStatusItem(QObject* parent = nullptr);
    ~TrayStatusItem() override;

    bool hasButton() const override { return m_hasButton; }
    void setAutosaveName(const QString& name) override;
    void setVisible(bool visible) override;
    void setImage(const QImage& image, QSize pointSize, bool isTemplate) override;
    void setToolTip(const QString& text) override;
    QRect buttonBounds() const override;
    void remove() override;
    void setContextMenu(const QStringList& titles) override;
    // The context menu as the tray shows it.
    QMenu& contextMenu() { return m_menu; }

    // The picture scaled to fit `size` keeping its proportions, never enlarged, centred on a
    // clear square. A template's opaque shape is drawn in the glyph colour inside an outline
    // of the outline colour, so it reads on dark and light panels alike.
    static QImage iconImage(const QImage& image, QSize size, bool isTemplate);
    static QColor glyphColour() { return QColor(0xf4, 0xf4, 0xf4); }
    static QColor outlineColour() { return QColor(0x1c, 0x1c, 0x1e); }

private:
    void updateVisibility();

    QSystemTrayIcon m_icon;
    QMenu m_menu;
    bool m_hasButton = false;
    bool m_wantsVisible = false;
    bool m_removed = false;
    // Where the last click was: some trays do not say where the icon is.
    QPoint m_lastClick;
};

}  // namespace tidvex
