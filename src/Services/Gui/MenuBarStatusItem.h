#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tidvex {

// The tray's status item as the controller uses it (the system tray icon in production,
// a recording fake in tests).
class MenuBarStatusItem : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~MenuBarStatusItem() override = default;

    // False when the desktop gave no place to show the item (no system tray): then it has
    // no image, tooltip or action.
    virtual bool hasButton() const = 0;
    // The name under which the desktop may remember the item.
    virtual void setAutosaveName(const QString& name) = 0;
    virtual void setVisible(bool visible) = 0;
    // `pointSize` is the drawn size; a template image is a shape drawn in the desktop's
    // own foreground colour rather than in its own colours.
    virtual void setImage(const QImage& image, QSize pointSize, bool isTemplate) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Where the item is on screen, for placing the popover beside it.
    virtual QRect buttonBounds() const = 0;
    // Takes the item off the tray for good.
    virtual void remove() = 0;
    // The menu the item's context click (a right click) opens: one entry a title, in order.
    virtual void setContextMenu(const QStringList& titles) = 0;

Q_SIGNALS:
    // The user clicked the item (its action).
    void buttonClicked();
    // The user chose the entry at `index` of the context menu.
    void contextMenuChosen(int index);
};

}  // namespace tidvex
