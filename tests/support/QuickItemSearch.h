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

}  // namespace tidvex::test
