#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace tidvex {

// The program's internal notifications: one object, one signal per name. A post is always
// delivered later on the hub's (main) thread, never inside the call, whichever thread posts.
class NotificationHub : public QObject {
    Q_OBJECT
public:
    // Services entry to the store; user info {"path": bundle path}.
    static constexpr const char* tidvexExternalUninstall = "Tidvex.ExternalUninstall";
    // Menu-bar "Scan Now" to the main window; no user info.
    static constexpr const char* tidvexSmartScanRequested = "Tidvex.SmartScanRequested";
    // Settings to the application delegate; no user info.
    static constexpr const char* tidvexMenuBarMonitorChanged = "Tidvex.MenuBarMonitorChanged";

    static NotificationHub& shared();

    explicit NotificationHub(QObject* parent = nullptr);

    // Queued delivery of `name`; unknown names are delivered only through posted().
    Q_INVOKABLE void post(const QString& name, const QVariantMap& userInfo = {});

Q_SIGNALS:
    void posted(const QString& name, const QVariantMap& userInfo);
    void externalUninstall(const QVariantMap& userInfo);
    void smartScanRequested();
    void menuBarMonitorChanged();

private:
    void deliver(const QString& name, const QVariantMap& userInfo);
};

}  // namespace tidvex
