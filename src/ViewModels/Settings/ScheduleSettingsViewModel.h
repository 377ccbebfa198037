#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "Models/Date.h"
#include "ViewModels/AppState.h"

namespace tidvex {

class SchedulerService;

// The Schedule tab: edits the store's scheduler configuration field by field. It keeps no
// copy: every read comes from the scheduler and every change replaces its configuration,
// which saves itself. The scheduler is not restarted (switching scheduling on arms nothing
// until the next launch). Main thread only.
class ScheduleSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY configChanged)
    // Index into ScheduleInterval's cases.
    Q_PROPERTY(int intervalIndex READ intervalIndex WRITE setIntervalIndex NOTIFY configChanged)
    // The intervals' titles (their raw values, localized), in order.
    Q_PROPERTY(QStringList intervalTitles READ intervalTitles CONSTANT)
    Q_PROPERTY(bool autoClean READ autoClean WRITE setAutoClean NOTIFY configChanged)
    Q_PROPERTY(bool notifyOnCompletion READ notifyOnCompletion WRITE setNotifyOnCompletion NOTIFY configChanged)
    Q_PROPERTY(QString formattedLastRun READ formattedLastRun NOTIFY configChanged)

public:
    explicit ScheduleSettingsViewModel(QObject* parent = nullptr);

    AppState* appState() const { return m_store; }
    void setAppState(AppState* store);
    // For tests: a scheduler without a store, and the clock of "Last run".
    void setScheduler(SchedulerService* scheduler);
    void setClock(std::function<Date()> now) { m_now = std::move(now); }

    bool isEnabled() const;
    void setIsEnabled(bool on);
    int intervalIndex() const;
    void setIntervalIndex(int index);
    QStringList intervalTitles() const;
    bool autoClean() const;
    void setAutoClean(bool on);
    bool notifyOnCompletion() const;
    void setNotifyOnCompletion(bool on);
    QString formattedLastRun() const;

    // Announces the configuration again ("Last run" is relative to now).
    Q_INVOKABLE void refresh() { Q_EMIT configChanged(); }

Q_SIGNALS:
    void appStateChanged();
    void configChanged();

private:
    template <class Edit>
    void edit(Edit change);

    QPointer<AppState> m_store;
    QPointer<SchedulerService> m_scheduler;
    QMetaObject::Connection m_connection;
    std::function<Date()> m_now;
};

}  // namespace tidvex
