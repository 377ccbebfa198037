#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "Services/Gui/PermissionCoordinator.h"
#include "ViewModels/AppSection.h"
#include "ViewModels/AppState.h"

namespace tidvex {

// The main window's state and routing: the selected section, the one-step Back memory, the
// requests that arrive from elsewhere (menu-bar Smart Scan, Finder hand-off, navigation
// requests, a clean that needs Full Disk Access), the access toast, the clean-failure alert
// and the sidebar's badges. MainWindow.qml binds to it. Main thread only.
class MainWindowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The coordinator of the store's access requests (the sheet's isRequesting).
    Q_PROPERTY(tidvex::PermissionCoordinator* permission READ permission NOTIFY appStateChanged)
    // An AppSection, or undefined when nothing is selected.
    Q_PROPERTY(QVariant selectedSection READ selectedSectionVariant NOTIFY selectedSectionChanged)
    // "" (nothing), "dashboard", "category", "apps", "orphans", "spaceLens".
    Q_PROPERTY(QString sectionKey READ sectionKey NOTIFY selectedSectionChanged)
    // The category index of a category section, -1 otherwise.
    Q_PROPERTY(int selectedCategory READ selectedCategory NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY backChanged)
    Q_PROPERTY(bool showAccessToast READ showAccessToast NOTIFY accessChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY accessChanged)
    Q_PROPERTY(bool showCleanAlert READ showCleanAlert NOTIFY cleanAlertChanged)
    Q_PROPERTY(QString cleanAlertMessage READ cleanAlertMessage NOTIFY cleanAlertChanged)
    Q_PROPERTY(bool showPermissionSheet READ showPermissionSheet NOTIFY permissionSheetChanged)
    // Sidebar badges: "" hides one.
    Q_PROPERTY(QString dashboardBadge READ dashboardBadge NOTIFY badgesChanged)
    Q_PROPERTY(QString appsBadge READ appsBadge NOTIFY badgesChanged)
    Q_PROPERTY(QString orphansBadge READ orphansBadge NOTIFY badgesChanged)
    Q_PROPERTY(QString spaceLensBadge READ spaceLensBadge NOTIFY badgesChanged)
    // The Cleanup rows: [{category, label, icon, colorName, badge}] in scannable order.
    Q_PROPERTY(QVariantList cleanupRows READ cleanupRows NOTIFY badgesChanged)

public:
    // Reads and writes the menu-bar's one-shot Smart Scan request.
    struct SmartScanFlag {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    // The process-wide flag the tray's "Scan Now" sets; replaceable for tests.
    static SmartScanFlag& smartScanFlag();

    explicit MainWindowViewModel(QObject* parent = nullptr);

    AppState* appState() const { return m_store; }
    void setAppState(AppState* store);
    PermissionCoordinator* permission() const;

    const std::optional<AppSection>& selectedSection() const { return m_selected; }
    void setSelectedSection(std::optional<AppSection> section);
    QVariant selectedSectionVariant() const;
    QString sectionKey() const;
    int selectedCategory() const;
    const std::optional<AppSection>& backTargetSection() const { return m_backTarget; }
    const std::optional<AppSection>& backReturnSection() const { return m_backReturn; }
    bool backVisible() const;

    bool hasFullDiskAccess() const;
    bool showAccessToast() const;
    bool showCleanAlert() const;
    QString cleanAlertMessage() const;
    bool showPermissionSheet() const;

    QString dashboardBadge() const;
    QString appsBadge() const;
    QString orphansBadge() const;
    QString spaceLensBadge() const;
    QVariantList cleanupRows() const;
    QString categoryBadge(CleaningCategory category) const;

    // The sidebar's choice: an AppSection::Kind, and the category index of a cleaning section.
    Q_INVOKABLE void select(int kind, int category = 0);
    Q_INVOKABLE void selectNone() { setSelectedSection(std::nullopt); }
    Q_INVOKABLE bool isSelected(int kind, int category = 0) const;
    // The sidebar's arrow keys: the row `step` rows below (above when negative) the selected
    // one, in the sidebar's order, stopping at the first and last row. With nothing selected,
    // Down picks the first row and Up the last.
    Q_INVOKABLE void selectAdjacent(int step);
    // A cleaning category's name as the sidebar and the window title show it.
    Q_INVOKABLE static QString categoryName(int category);
    Q_INVOKABLE void goBack();
    // The checks run when the window comes on screen.
    Q_INVOKABLE void windowAppeared();
    Q_INVOKABLE void applicationBecameActive();
    // The toast's "Set up" and the sidebar's "Fix".
    Q_INVOKABLE void requestGeneralAccess();
    Q_INVOKABLE void dismissAccessToast();
    // The alert's "OK", or its dismissal in any other way.
    Q_INVOKABLE void dismissCleanAlert();
    // The user closed the permission sheet: the request ends without its retry.
    Q_INVOKABLE void permissionSheetDismissed();

    // The handlers, public for tests.
    void handleSmartScanRequested();
    void handlePendingExternalAppChanged();
    void handleRequestedSectionChanged();
    void handleCleanErrorIsFDAFixableChanged();

Q_SIGNALS:
    void appStateChanged();
    void selectedSectionChanged();
    void backChanged();
    void accessChanged();
    void cleanAlertChanged();
    void permissionSheetChanged();
    void badgesChanged();

private:
    void takeSmartScanRequest();

    QPointer<AppState> m_store;
    QList<QMetaObject::Connection> m_storeConnections;
    QMetaObject::Connection m_permissionConnection;
    std::optional<AppSection> m_selected = AppSection::cleaning(CleaningCategory::smartScan);
    std::optional<AppSection> m_backTarget;
    std::optional<AppSection> m_backReturn;
};

}  // namespace tidvex
