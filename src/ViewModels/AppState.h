#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "ViewModels/AppSection.h"
#include "ViewModels/AppStateDependencies.h"

Q_MOC_INCLUDE("Services/SchedulerService.h")
Q_MOC_INCLUDE("ViewModels/Cleaning/CleaningStore.h")
Q_MOC_INCLUDE("ViewModels/Orphans/OrphanStore.h")
Q_MOC_INCLUDE("ViewModels/SpaceLens/SpaceLensViewModel.h")
Q_MOC_INCLUDE("ViewModels/Uninstall/UninstallStore.h")

namespace tidvex {

class CleaningStore;
class OrphanStore;
class PermissionCoordinator;
class ScheduledScanRunner;
class SchedulerService;
class SpaceLensViewModel;
class UninstallStore;
class UserDefaults;

// The one store the main window's screens, the settings and the scheduler observe: it
// builds the feature stores over shared dependencies, hands them requests from outside
// (an application to uninstall, a scheduled scan) and holds what belongs to the window as a
// whole (the section asked for, the access banner's dismissal). Main thread only.
class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the one store")
    Q_PROPERTY(tidvex::CleaningStore* cleaning READ cleaning CONSTANT)
    Q_PROPERTY(tidvex::UninstallStore* uninstall READ uninstall CONSTANT)
    Q_PROPERTY(tidvex::OrphanStore* orphans READ orphans CONSTANT)
    Q_PROPERTY(tidvex::SpaceLensViewModel* spaceLens READ spaceLens CONSTANT)
    Q_PROPERTY(tidvex::SchedulerService* scheduler READ scheduler CONSTANT)
    Q_PROPERTY(bool fdaBannerDismissed READ fdaBannerDismissed WRITE setFdaBannerDismissed
                   NOTIFY fdaBannerDismissedChanged)
    // A one-shot navigation request: an AppSection, or undefined when there is none.
    Q_PROPERTY(QVariant requestedSection READ requestedSectionVariant WRITE setRequestedSectionVariant
                   NOTIFY requestedSectionChanged)

public:
    // With performStartupTasks false the store subscribes and takes a parked Services
    // request, but starts no background work and does not arm the scheduler. Members of
    // `dependencies` left empty fall back to the real components.
    explicit AppState(bool performStartupTasks = true, AppStateDependencies dependencies = {},
                      QObject* parent = nullptr);
    ~AppState() override;

    CleaningStore* cleaning() const { return m_cleaning; }
    UninstallStore* uninstall() const { return m_uninstall; }
    OrphanStore* orphans() const { return m_orphans; }
    ScheduledScanRunner* scheduledScans() const { return m_scheduledScans; }
    SpaceLensViewModel* spaceLens() const { return m_spaceLens; }
    SchedulerService* scheduler() const { return m_scheduler; }
    // The coordinator the stores' access requests go to (the main window presents its sheet).
    PermissionCoordinator& permissionCoordinator() const { return m_permissions; }

    bool fdaBannerDismissed() const { return m_fdaBannerDismissed; }
    void setFdaBannerDismissed(bool value);

    const std::optional<AppSection>& requestedSection() const { return m_requestedSection; }
    void setRequestedSection(std::optional<AppSection> section);
    QVariant requestedSectionVariant() const;
    void setRequestedSectionVariant(const QVariant& value);
    // For the dashboard's rows and chart: asks the main window to show a section.
    Q_INVOKABLE void requestSection(tidvex::AppSection::Kind kind, int category = 0);

Q_SIGNALS:
    void fdaBannerDismissedChanged();
    void requestedSectionChanged();

private:
    void handleExternalUninstallNotification(const QVariantMap& userInfo);

    AppStateDependencies m_deps;
    PermissionCoordinator& m_permissions;
    CleaningStore* m_cleaning = nullptr;
    UninstallStore* m_uninstall = nullptr;
    OrphanStore* m_orphans = nullptr;
    SchedulerService* m_scheduler = nullptr;
    ScheduledScanRunner* m_scheduledScans = nullptr;
    SpaceLensViewModel* m_spaceLens = nullptr;
    bool m_fdaBannerDismissed = false;
    std::optional<AppSection> m_requestedSection;
};

}  // namespace tidvex
