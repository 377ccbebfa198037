#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// Invisible, zero-sized: placed in the background of the main window's content. Whenever
// it comes on screen it stores into WindowOpener::shared() an action that opens a window
// by scene identifier through `openWindowAction`, so the tray controller can open the main
// window when none is on screen. The stored action outlives this item and is replaced at
// each appearance, never cleared.
class WindowOpenerCapture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The scene's open-window action, set by the application: any object with an invokable
    // openWindow(identifier). Held weakly: once it is gone the stored action does nothing.
    Q_PROPERTY(QObject* openWindowAction READ openWindowAction WRITE setOpenWindowAction NOTIFY
                   openWindowActionChanged)

public:
    explicit WindowOpenerCapture(QQuickItem* parent = nullptr);

    QObject* openWindowAction() const { return m_openWindowAction; }
    void setOpenWindowAction(QObject* action);

    // Calls `action`'s openWindow with the identifier; false when it has none.
    static bool callOpenWindow(QObject* action, const QString& identifier);

Q_SIGNALS:
    void openWindowActionChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void watchWindow(QQuickWindow* window);
    void updateOnScreen();

    QPointer<QObject> m_openWindowAction;
    QMetaObject::Connection m_windowVisibility;
    bool m_onScreen = false;
};

}  // namespace tidvex
