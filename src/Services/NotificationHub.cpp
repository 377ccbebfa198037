/*
 * Passes named notifications between parts of the program. post queues a call to deliver on the
 * hub's thread, and deliver emits the signal matching the name, then the general one.
 */
#include "Services/NotificationHub.h"

#include <QCoreApplication>
#include <QThread>

namespace tidvex {

NotificationHub& NotificationHub::shared()
{
    static NotificationHub* hub = [] {
        // Allocated once and never deleted. The move works from here because a QObject must be
        // moved by the thread it lives in, which is the one creating it.
        auto* h = new NotificationHub();
        // Observers expect delivery on the main thread, even when a worker posts first.
        if (auto* app = QCoreApplication::instance(); app && h->thread() != app->thread())
            h->moveToThread(app->thread());
        return h;
    }();
    return *hub;
}

NotificationHub::NotificationHub(QObject* parent) : QObject(parent) {}

void NotificationHub::post(const QString& name, const QVariantMap& userInfo)
{
    // The lambda copies both arguments, since the caller's may be gone when the event loop runs
    // it.
    QMetaObject::invokeMethod(
        this, [this, name, userInfo] { deliver(name, userInfo); }, Qt::QueuedConnection);
}

void NotificationHub::deliver(const QString& name, const QVariantMap& userInfo)
{
    if (name == QLatin1String(tidvexExternalUninstall))
        Q_EMIT externalUninstall(userInfo);
    else if (name == QLatin1String(tidvexSmartScanRequested))
        Q_EMIT smartScanRequested();
    else if (name == QLatin1String(tidvexMenuBarMonitorChanged))
        Q_EMIT menuBarMonitorChanged();
    Q_EMIT posted(name, userInfo);
}

}  // namespace tidvex
