#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "Models/CleanableItem.h"
#include "Models/InstalledApp.h"
#include "Removal/EntryIdentity.h"
#include "ViewModels/AppStateDependencies.h"
#include "ViewModels/StoreWork.h"

namespace tidvex {

class CleaningStore;
class PermissionCoordinator;

// The uninstall side of the store: the installed applications, the related-file search of
// the selected one and the removal of the files chosen. Files refused for lack of access are
// retried through the cleaning store's access retry. Main thread only, like the cleaning store.
class UninstallStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the store")
    Q_PROPERTY(bool isLoadingApps READ isLoadingApps NOTIFY isLoadingAppsChanged)
    Q_PROPERTY(bool hasPendingExternalApp READ hasPendingExternalApp NOTIFY pendingExternalAppChanged)
    Q_PROPERTY(bool isScanningAppFiles READ isScanningAppFiles NOTIFY isScanningAppFilesChanged)
    Q_PROPERTY(qint64 appFileScanLocationCount READ appFileScanLocationCount NOTIFY appFileScanLocationCountChanged)
    Q_PROPERTY(qint64 currentAppFileSearchLocationCount READ currentAppFileSearchLocationCount
                   NOTIFY currentAppFileSearchLocationCountChanged)
    // Empty when absent; writing "" (the alert's dismissal) makes it absent.
    Q_PROPERTY(QString removalError READ removalErrorText WRITE setRemovalErrorText NOTIFY removalErrorChanged)
    Q_PROPERTY(bool removalNeedsFullDiskAccess READ removalNeedsFullDiskAccess WRITE setRemovalNeedsFullDiskAccess
                   NOTIFY removalNeedsFullDiskAccessChanged)
    Q_PROPERTY(int lastFailedRemovalCount READ lastFailedRemovalCount NOTIFY lastFailedRemovalURLsChanged)
    // Lists for the uninstaller screens; rows are addressed by index, so paths that are not
    // valid UTF-8 go back to the store unchanged.
    // {appName, bundleIdentifier, path, iconPath, size}
    Q_PROPERTY(QVariantList installedAppList READ installedAppList NOTIFY installedAppsChanged)
    // The same keys; empty when there is none.
    Q_PROPERTY(QVariantMap selectedAppInfo READ selectedAppInfo NOTIFY selectedAppChanged)
    Q_PROPERTY(QVariantMap pendingExternalAppInfo READ pendingExternalAppInfo NOTIFY pendingExternalAppChanged)
    // {path, name, selected}
    Q_PROPERTY(QVariantList discoveredFileList READ discoveredFileList NOTIFY discoveredFileListChanged)

public:
    // Members of `dependencies` left empty fall back to the real components; `cleaning`
    // runs the access retry and must outlive this store.
    UninstallStore(CleaningStore& cleaning, AppStateDependencies dependencies = {}, QObject* parent = nullptr);
    ~UninstallStore() override;

    const std::vector<InstalledApp>& installedApps() const { return m_installedApps; }
    bool isLoadingApps() const { return m_isLoadingApps; }
    const std::optional<InstalledApp>& selectedApp() const { return m_selectedApp; }
    void setSelectedApp(std::optional<InstalledApp> app);

    const std::optional<InstalledApp>& pendingExternalApp() const { return m_pendingExternalApp; }
    bool hasPendingExternalApp() const { return m_pendingExternalApp.has_value(); }
    Q_INVOKABLE void clearPendingExternalApp();

    const std::vector<std::string>& discoveredFiles() const { return m_discoveredFiles; }
    const std::set<std::string>& selectedFiles() const { return m_selectedFiles; }
    void setSelectedFiles(std::set<std::string> files);
    bool isScanningAppFiles() const { return m_isScanningAppFiles; }
    qint64 appFileScanLocationCount() const { return m_appFileScanLocationCount; }
    // While a search runs, the folders it covers; otherwise the number of files found.
    qint64 currentAppFileSearchLocationCount() const;
    const std::optional<QString>& removalError() const { return m_removalError; }
    void setRemovalError(std::optional<QString> value);
    QString removalErrorText() const { return m_removalError.value_or(QString()); }
    void setRemovalErrorText(const QString& value);
    bool removalNeedsFullDiskAccess() const { return m_removalNeedsFullDiskAccess; }
    void setRemovalNeedsFullDiskAccess(bool value);
    const std::vector<std::string>& lastFailedRemovalURLs() const { return m_lastFailedRemovalURLs; }
    int lastFailedRemovalCount() const { return int(m_lastFailedRemovalURLs.size()); }

    Q_INVOKABLE void loadInstalledApps();

    // An application handed over from outside (the file manager's "Uninstall with"):
    // selected, offered, and its related files searched. The latest request wins: while a
    // bundle is looked up, only the latest request after it waits, and an answer that comes
    // after a later request is dropped.
    void presentExternalUninstall(const std::string& appPath);

    QVariantList installedAppList() const;
    QVariantMap selectedAppInfo() const;
    QVariantMap pendingExternalAppInfo() const;
    QVariantList discoveredFileList() const;

    // The screens' side of the lists, by row.
    Q_INVOKABLE void selectInstalledApp(int row);  // selects it and starts its file search
    Q_INVOKABLE void setFileSelected(int row, bool selected);
    Q_INVOKABLE void setAllFilesSelected(bool selected);

    void scanForAppFiles(const InstalledApp& app);
    Q_INVOKABLE void removeSelectedFiles();
    // Called by the application files screen when removalNeedsFullDiskAccess turns true.
    Q_INVOKABLE void retryFailedRemovalsWithFullDiskAccess(const QString& appName);
    static AppFileScanner defaultAppFileScanner();
    // A file wrapped for the cleaning pipeline: its own allocated size, system junk, selected.
    // `listed`, when given, is the entry the file list showed: the administrator pass refuses
    // another entry found there.
    static CleanableItem cleanableUninstallItem(const std::string& path,
                                                std::optional<EntryIdentity> listed = std::nullopt);
    static std::optional<QString> removalFailureMessage(bool needsFullDiskAccess, bool attemptedAdmin,
                                                        const std::vector<std::string>& failed,
                                                        const std::optional<std::string>& adminError);
    static bool isNoSuchFileError(const std::error_code& error);
    // The removal checks (credential paths refused, the place judged again right before each
    // move, which refusals are worth the administrator pass) are
    // RemovalRules::isCredentialSelection, RemovalRules::judgeTrashMove and
    // RemovalRules::isUninstallEscalationTarget.

    // A found file with the entry it was when listed (device and inode; none when nothing
    // was there): the move refuses another entry found there later. `identity` is the entry
    // itself (a link as a link: what the Trash move takes), `followed` where its links lead
    // (what the administrator pass removes).
    struct ListedFile {
        std::string path;
        std::optional<EntryIdentity> identity;
        std::optional<EntryIdentity> followed;
    };
    // The entries at `paths` now, as a listing takes them.
    static std::vector<ListedFile> listedNow(const std::vector<std::string>& paths);

    // What the move to the Trash did with each path, sorted.
    struct TrashOutcome {
        std::vector<std::string> gone;
        bool needsFullDiskAccess = false;
        std::vector<ListedFile> retryWithAdmin;
        std::vector<std::string> failed;
    };
    // The Trash job itself; runs off the main thread.
    static TrashOutcome trashDirectly(const std::vector<ListedFile>& files,
                                      const decltype(AppStateDependencies::moveToTrash)& moveToTrash,
                                      bool hasFullDiskAccess);

    // Another screen removed `paths` from the disk: the application's files at or under
    // them leave the list and the selection, and an application whose bundle went leaves
    // the applications.
    void forgetRemovedPaths(const std::vector<std::string>& paths);

Q_SIGNALS:
    // What a removal here took from the disk, for the other lists that may show it.
    void pathsRemoved(const std::vector<std::string>& paths);
    void installedAppsChanged();
    void isLoadingAppsChanged();
    void selectedAppChanged();
    void pendingExternalAppChanged();
    void discoveredFilesChanged();
    void selectedFilesChanged();
    void isScanningAppFilesChanged();
    void appFileScanLocationCountChanged();
    void currentAppFileSearchLocationCountChanged();
    void removalErrorChanged();
    void removalNeedsFullDiskAccessChanged();
    void lastFailedRemovalURLsChanged();
    void discoveredFileListChanged();

private:
    void lookUpExternalApp(const std::string& appPath);
    void applyExternalUninstall(const InstalledApp& app);
    void applyTrashOutcome(const TrashOutcome& outcome);
    void applyRemovedAppFiles(const std::vector<std::string>& paths);
    void finishRemoval(bool removedAny, bool needsFullDiskAccess, bool attemptedAdmin,
                       const std::vector<std::string>& failed, const std::optional<std::string>& adminError);
    void pruneMissingInstalledApps();
    void setInstalledApps(std::vector<InstalledApp> apps);
    void setIsLoadingApps(bool value);
    void setPendingExternalApp(std::optional<InstalledApp> app);
    void setDiscoveredFiles(std::vector<std::string> files);
    void setIsScanningAppFiles(bool value);
    void setAppFileScanLocationCount(qint64 value);
    void setLastFailedRemovalURLs(std::vector<std::string> paths);

    template <class Work, class Then>
    void runInBackground(Work work, Then then)
    {
        storework::runInBackground(this, m_workPool, std::move(work), std::move(then));
    }

    CleaningStore& m_cleaning;
    AppStateDependencies m_deps;
    PermissionCoordinator& m_permissions;

    std::vector<InstalledApp> m_installedApps;
    std::optional<InstalledApp> m_selectedApp;
    bool m_isLoadingApps = false;
    std::optional<InstalledApp> m_pendingExternalApp;
    std::vector<std::string> m_discoveredFiles;
    std::set<std::string> m_selectedFiles;
    // The entry each discovered file was when the search listed it.
    std::map<std::string, ListedFile> m_listedFiles;
    // The path as the file list showed it (no identities when it was not listed).
    ListedFile listedFileOf(const std::string& path) const;
    bool m_isScanningAppFiles = false;
    qint64 m_appFileScanLocationCount = 0;
    std::optional<QString> m_removalError;
    bool m_removalNeedsFullDiskAccess = false;
    std::vector<std::string> m_lastFailedRemovalURLs;
    // The related-file search whose answer may be published; older ones are dropped.
    uint64_t m_appFileSearchToken = 0;
    // Requests from outside: the latest one's number, whether a lookup runs, and the
    // latest request waiting for it.
    uint64_t m_externalRequest = 0;
    bool m_externalLookupRunning = false;
    std::optional<std::string> m_externalWaiting;
    QThreadPool m_workPool;
};

}  // namespace tidvex
