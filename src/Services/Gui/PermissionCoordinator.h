#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "Platform/DelayScheduler.h"

namespace tidvex {

// Owns the request-and-retry flow for Full Disk Access: opens a request with a reason,
// the failed paths and a retry; watches once a second; on a grant keeps the granted state
// visible for one second, then closes the request and runs the retry. Main thread only.
class PermissionCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The one coordinator is PermissionCoordinator::shared()")
    Q_PROPERTY(bool isRequesting READ isRequesting NOTIFY isRequestingChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)
    Q_PROPERTY(bool needsRelaunch READ needsRelaunch NOTIFY needsRelaunchChanged)
    Q_PROPERTY(QStringList failedItemPaths READ failedItemPaths NOTIFY failedItemPathsChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY contextChanged)

public:
    // Why access is asked for; gives the permission sheet's headline.
    struct PromptContext {
        enum class Kind { cleanup, uninstall, general };
        Kind kind = Kind::general;
        QString appName;
        qint64 failedCount = 0;

        static PromptContext cleanup(qint64 failedCount) { return {Kind::cleanup, {}, failedCount}; }
        static PromptContext uninstall(QString appName, qint64 failedCount)
        {
            return {Kind::uninstall, std::move(appName), failedCount};
        }
        static PromptContext general() { return {}; }
        QString headline() const;
        friend bool operator==(const PromptContext&, const PromptContext&) = default;
    };

    // What the coordinator asks of the access probe and the desktop. The fresh-process
    // probe and the background refresh probe run off the main thread.
    struct Services {
        std::function<bool()> hasFullDiskAccess;
        std::function<bool()> hasFullDiskAccessInFreshProcess;
        std::function<void()> revealAppInFinder;
        std::function<bool()> resetFullDiskAccess;
        std::function<void()> triggerRegistration;
        std::function<void(const QString& url)> openUrl;
        std::function<void()> playHaptic;
    };

    static constexpr const char* settingsUrl =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles";
    // Hands an address to the desktop, except the settings pane's: it has no counterpart
    // here, and the desktop would only start a browser on it.
    static void openSystemAddress(const QString& url);

    PermissionCoordinator(Services services, DelayScheduler& scheduler, QObject* parent = nullptr);
    // The process-wide coordinator on FullDiskAccessManager::shared() and the main-thread
    // scheduler, created on first use (on the main thread).
    static PermissionCoordinator& shared();
    // The scheduler its delays run on; the sheet's own delays follow it.
    DelayScheduler& scheduler() const { return m_scheduler; }
    ~PermissionCoordinator() override;

    bool isRequesting() const { return m_isRequesting; }
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    bool needsRelaunch() const { return m_needsRelaunch; }
    QStringList failedItemPaths() const { return m_failedItemPaths; }
    const PromptContext& context() const { return m_context; }
    QString headline() const { return m_context.headline(); }

    void requestAccess(const PromptContext& context, const QStringList& failedPaths,
                       std::function<void()> onGranted);
    Q_INVOKABLE void dismiss(bool callRetry);
    Q_INVOKABLE void refreshStatus();
    Q_INVOKABLE void openSettingsAndReveal();
    Q_INVOKABLE void resetAndReprime();

Q_SIGNALS:
    void isRequestingChanged();
    void hasFullDiskAccessChanged();
    void needsRelaunchChanged();
    void failedItemPathsChanged();
    void contextChanged();

private:
    void startPolling();
    void pollTick();
    void handleGrant();
    void checkForPendingRelaunch();
    void stopTimer();
    void cancelPendingGrant();

    void setRequesting(bool value);
    void setHasAccess(bool value);
    void setFailedPaths(const QStringList& value);
    void setContext(const PromptContext& value);

    Services m_services;
    DelayScheduler& m_scheduler;
    bool m_isRequesting = false;
    bool m_hasFullDiskAccess = false;
    bool m_needsRelaunch = false;
    QStringList m_failedItemPaths;
    PromptContext m_context;
    std::optional<DelayScheduler::Handle> m_pollTimer;
    std::function<void()> m_onGrantCallback;
    std::optional<DelayScheduler::Handle> m_pendingGrantWork;
    bool m_freshProbeInFlight = false;
};

}  // namespace tidvex
