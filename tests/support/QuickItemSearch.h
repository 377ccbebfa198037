#pragma once

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include "TestSupport.h"

namespace tidvex::test {

// The first item below `root` (itself included) with this object name.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Visible on screen: the item and all its ancestors visible and not fully transparent.
inline bool shown(QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0)
            return false;
    return true;
}

// Saves the window holding `item` as screens/<name>.png in the build tree, to be looked at;
// returns the path, or "" when there is no window or the file cannot be written.
inline QString renderWindow(QQuickItem* item, const QString& name)
{
    if (!item || !item->window())
        return {};
    const QString folder = QString::fromStdString(binaryDir()) + "/../screens";
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(name + ".png");
    return item->window()->grabWindow().save(path) ? path : QString();
}

}  // namespace tidvex::test
