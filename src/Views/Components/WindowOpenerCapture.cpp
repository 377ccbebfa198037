/*
 * Connects the application-wide WindowOpener to a QML object that has an openWindow function.
 * Scene, visibility and completion events all lead to updateOnScreen(), which installs the opener
 * each time the item comes on screen with an action set. Later calls go through callOpenWindow(),
 * which finds the function by name and parameter type.
 */
#include "Views/Components/WindowOpenerCapture.h"

#include <QMetaMethod>
#include <QQuickWindow>

#include "Services/Gui/WindowOpener.h"

namespace tidvex {

WindowOpenerCapture::WindowOpenerCapture(QQuickItem* parent) : QQuickItem(parent)
{
    setWidth(0);
    setHeight(0);
    setAcceptedMouseButtons(Qt::NoButton);
}

void WindowOpenerCapture::setOpenWindowAction(QObject* action)
{
    if (m_openWindowAction == action)
        return;
    m_openWindowAction = action;
    Q_EMIT openWindowActionChanged();
}

void WindowOpenerCapture::componentComplete()
{
    // The base call must come first, as it makes isComponentComplete() true for the check that
    // follows.
    QQuickItem::componentComplete();
    watchWindow(window());
}

void WindowOpenerCapture::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        watchWindow(data.window);
    else if (change == ItemVisibleHasChanged)
        updateOnScreen();
}

void WindowOpenerCapture::watchWindow(QQuickWindow* window)
{
    // Drops the previous window's connection, so its visibility no longer triggers updates after a
    // move.
    disconnect(m_windowVisibility);
    if (window)
        m_windowVisibility = connect(window, &QWindow::visibleChanged, this, &WindowOpenerCapture::updateOnScreen);
    // A window that is already visible sends no signal, so the state is checked at once.
    updateOnScreen();
}

// A new appearance (off screen before, on screen now) captures the action afresh.
void WindowOpenerCapture::updateOnScreen()
{
    // Waiting for completion keeps an early scene change from using up the appearance before QML
    // has assigned the action.
    const bool onScreen = isComponentComplete() && isVisible() && window() && window()->isVisible();
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    if (!onScreen || !m_openWindowAction)
        return;
    // The opener can outlive the action; the guarded pointer then turns null and callOpenWindow()
    // returns false.
    QPointer<QObject> action = m_openWindowAction;
    WindowOpener::shared().open = [action](const QString& identifier) { callOpenWindow(action, identifier); };
}

bool WindowOpenerCapture::callOpenWindow(QObject* action, const QString& identifier)
{
    if (!action)
        return false;
    const QMetaObject* meta = action->metaObject();
    // Counting from 0 includes inherited methods. An openWindow with another parameter type is
    // passed over, and the first match wins.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != "openWindow" || method.parameterCount() != 1)
            continue;
        // A QML function without a declared type takes a variant.
        if (method.parameterMetaType(0) == QMetaType::fromType<QVariant>())
            return method.invoke(action, Qt::DirectConnection, Q_ARG(QVariant, QVariant(identifier)));
        if (method.parameterMetaType(0) == QMetaType::fromType<QString>())
            return method.invoke(action, Qt::DirectConnection, Q_ARG(QString, identifier));
    }
    return false;
}

}  // namespace tidvex
