#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QThreadPool>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Services/OrphanRemover.h"
#include "ViewModels/AppStateDependencies.h"

namespace tidvex {

class UninstallStore;
class UserDefaults;

// The orphan store: the search for what removed applications left behind (every installed
// application shields its own), the list of paths the user ignores, and the orphan screen's
// state over the list: the rows (each with its checkbox and size), the selection, the
// removal run and its failure text, the question before a permanent removal, and the row
// actions (reveal, copy path, ignore, remove).
//
// The selection only ever holds listed items: a new list drops the ones it no longer shows,
// so every count on screen is what a removal would reach. The screen calls screenShown()
// each time it is shown, which starts it from nothing selected, no question and no alert,
// as it has always opened. Main thread only; the search and the sizes run off it.
class OrphanStore : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the store")
    Q_PROPERTY(bool isSearchingOrphans READ isSearchingOrphans NOTIFY isSearchingOrphansChanged)
    // {path, name}
    Q_PROPERTY(QVariantList orphanedFileList READ orphanedFileList NOTIFY orphanedFilesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // The size of the selection equals the number of listed orphans: "Deselect All".
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString orphanedFilesTitle READ orphanedFilesTitle NOTIFY countChanged)
    Q_PROPERTY(QString ignoreSelectedLabel READ ignoreSelectedLabel NOTIFY selectionChanged)
    Q_PROPERTY(QString removeSelectedLabel READ removeSelectedLabel NOTIFY selectionChanged)
    Q_PROPERTY(bool isRemoving READ isRemoving NOTIFY isRemovingChanged)
    // Empty when absent; writing "" (the alert's dismissal) makes it absent.
    Q_PROPERTY(QString removalErrorMessage READ removalErrorMessage WRITE setRemovalErrorMessage
                   NOTIFY removalErrorMessageChanged)
    // Sizes measured so far (rows without one show none).
    Q_PROPERTY(int measuredCount READ measuredCount NOTIFY sizesChanged)
    // The question asked before a permanent removal: shown while a removal waits for it.
    Q_PROPERTY(bool removalConfirmationShown READ removalConfirmationShown NOTIFY removalConfirmationChanged)
    Q_PROPERTY(int pendingRemovalCount READ pendingRemovalCount NOTIFY removalConfirmationChanged)
    Q_PROPERTY(QString removalConfirmationTitle READ removalConfirmationTitle NOTIFY removalConfirmationChanged)
    Q_PROPERTY(QString removalConfirmationMessage READ removalConfirmationMessage NOTIFY removalConfirmationChanged)

public:
    static constexpr const char* ignoredOrphansKey = "settings.orphans.ignored";

    enum Role { pathRole = Qt::UserRole + 1, nameRole, selectedRole, hasSizeRole, sizeRole, sizeTextRole };

    // What the row actions reach outside the program: the desktop's file manager and the
    // clipboard. Tests install a recorder.
    class Desktop {
    public:
        virtual ~Desktop() = default;
        // The file manager opens a window with the item selected (FileManager1.ShowItems).
        virtual void showItem(const std::string& path);
        // The file manager opens the folder.
        virtual void openFolder(const std::string& path);
        // The clipboard is cleared, then holds exactly `text`.
        virtual void copyText(const QString& text);
    };
    // Installs a desktop for tests (nullptr restores the real one); returns the previous one.
    static Desktop* setDesktopForTesting(Desktop* desktop);
    // Installs removal dependencies for tests (nullptr restores the real ones).
    static void setRemoverDependenciesForTesting(const OrphanRemover::Dependencies* dependencies);

    // `apps` lists the installed applications and must outlive this store.
    OrphanStore(const UninstallStore& apps, AppStateDependencies dependencies = {}, QObject* parent = nullptr);
    ~OrphanStore() override;

    // The list, in the search's order. A new list keeps the rows it still shows (each run
    // of leaving rows goes in one step, so the screen can animate them out), drops from the
    // selection what it no longer shows, withdraws a waiting question and measures sizes.
    const std::vector<std::string>& orphanedFiles() const { return m_orphanedFiles; }
    void setOrphanedFiles(std::vector<std::string> files);
    bool isSearchingOrphans() const { return m_isSearchingOrphans; }
    QVariantList orphanedFileList() const;

    Q_INVOKABLE void findOrphans();
    void ignoreOrphans(const std::vector<std::string>& paths);
    // "Confirm before deleting files" (on unless switched off): the orphan screen asks
    // before it deletes anything for good. Read afresh each time.
    bool confirmsOrphanRemoval() const;

    // The screen is shown (again): nothing selected, no question waiting, no failure alert;
    // the sizes are measured afresh.
    Q_INVOKABLE void screenShown();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_orphanedFiles.size()); }
    int selectedCount() const { return int(m_selected.size()); }
    bool allSelected() const { return m_selected.size() == m_orphanedFiles.size(); }
    QString orphanedFilesTitle() const;
    QString ignoreSelectedLabel() const;
    QString removeSelectedLabel() const;
    bool isRemoving() const { return m_isRemoving; }
    QString removalErrorMessage() const { return m_removalErrorMessage.value_or(QString()); }
    void setRemovalErrorMessage(const QString& message);
    int measuredCount() const { return int(m_sizeCache.size()); }
    bool removalConfirmationShown() const { return m_pendingRemoval.has_value(); }
    int pendingRemovalCount() const { return m_pendingRemoval ? int(m_pendingRemoval->paths.size()) : 0; }
    QString removalConfirmationTitle() const;
    QString removalConfirmationMessage() const;

    const std::set<std::string>& selectedOrphans() const { return m_selected; }
    // Items the list does not show are left out.
    void setSelectedOrphans(std::set<std::string> selection);
    const std::map<std::string, int64_t>& sizeCache() const { return m_sizeCache; }

    Q_INVOKABLE void setSelected(int row, bool selected);
    // Space or Return on the list's current row.
    Q_INVOKABLE void toggleSelected(int row);
    // "Select All" replaces the selection with every listed orphan; "Deselect All" empties it.
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void ignoreSelected();
    Q_INVOKABLE void ignoreRow(int row);
    Q_INVOKABLE void revealRow(int row);
    Q_INVOKABLE void copyPathRow(int row);
    // The removals themselves, at once. Only listed items are ever removed.
    Q_INVOKABLE void removeSelectedOrphans();
    Q_INVOKABLE void removeSingleOrphan(int row);
    void removeSingleOrphan(const std::string& path);
    // What "Remove Selected" and the row's "Delete Permanently" do: with "Confirm before
    // deleting files" on, the removal waits for confirmRemoval() (cancelRemoval() drops it),
    // and it removes exactly the items it counted; otherwise it runs at once. A new list
    // withdraws a waiting question.
    Q_INVOKABLE void requestRemoveSelected();
    Q_INVOKABLE void requestRemoveRow(int row);
    Q_INVOKABLE void confirmRemoval();
    Q_INVOKABLE void cancelRemoval();

    // Reveal in the file manager: the item when it exists, else its parent folder when
    // that exists, else nothing.
    static void revealInFinder(const std::string& path, Desktop& desktop);

    // Another screen removed `paths` from the disk: the rows at or under them leave the
    // list and the selection.
    void forgetRemovedPaths(const std::vector<std::string>& paths);

Q_SIGNALS:
    // What a removal here took from the disk, for the other lists that may show it.
    void pathsRemoved(const std::vector<std::string>& paths);
    void orphanedFilesChanged();
    void isSearchingOrphansChanged();
    void countChanged();
    void selectionChanged();
    void isRemovingChanged();
    void removalErrorMessageChanged();
    void sizesChanged();
    void removalConfirmationChanged();

private:
    struct PendingRemoval {
        std::vector<std::string> paths;
        bool singleRow = false;  // the row's own removal: the rest of the selection stays
    };

    void setIsSearchingOrphans(bool value);
    // How many separate runs of rows leave when the list becomes `now`.
    size_t removedRuns(const std::vector<std::string>& now) const;
    static constexpr size_t maxAnimatedRuns = 256;
    void replaceRows(std::vector<std::string> now);
    std::vector<std::string> listedSelection() const;
    void removeOrphans(const std::vector<std::string>& chosen);
    void ask(PendingRemoval removal);
    void setPendingRemoval(std::optional<PendingRemoval> removal);
    void startSizesRun();
    void setIsRemoving(bool value);
    void selectionTouched();
    std::optional<std::string> pathAt(int row) const;

    const UninstallStore& m_apps;
    AppStateDependencies m_deps;
    UserDefaults& m_defaults;
    std::vector<std::string> m_orphanedFiles;
    bool m_isSearchingOrphans = false;
    std::set<std::string> m_selected;
    // The entry the search found at each listed path: a removal acts on nothing else.
    std::map<std::string, EntryIdentity> m_listedIdentities;
    std::map<std::string, int64_t> m_sizeCache;
    bool m_isRemoving = false;
    std::optional<QString> m_removalErrorMessage;
    std::optional<PendingRemoval> m_pendingRemoval;
    QThreadPool m_workPool;
};

}  // namespace tidvex
