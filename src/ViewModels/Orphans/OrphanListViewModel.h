#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Services/OrphanRemover.h"
#include "ViewModels/Orphans/OrphanStore.h"

namespace tidvex {

// The orphaned files screen's own state: the orphan store's list as rows (with each row's
// checkbox and size), the selection, the removal run and its failure text, and the row
// actions (reveal, copy path, ignore, remove). Created by the screen, so leaving the screen
// and coming back starts again from nothing selected. The selection only ever holds listed
// items: a new list drops the ones it no longer shows, so every count on screen is what a
// removal would reach. Main thread only; only the sizes are measured off it.
class OrphanListViewModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(tidvex::OrphanStore* store READ store WRITE setStore NOTIFY storeChanged)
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

    using SizeFunction = std::function<std::optional<int64_t>(const std::string& path)>;

    explicit OrphanListViewModel(QObject* parent = nullptr);
    // `sizeOf` measures one item off the main thread (FileSizeCalculator when empty).
    OrphanListViewModel(SizeFunction sizeOf, QObject* parent = nullptr);
    ~OrphanListViewModel() override;

    OrphanStore* store() const { return m_store; }
    void setStore(OrphanStore* store);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    int selectedCount() const { return int(m_selected.size()); }
    bool allSelected() const { return m_selected.size() == m_rows.size(); }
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

Q_SIGNALS:
    void storeChanged();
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

    // How many separate runs of rows leave when the list becomes `now`.
    size_t removedRuns(const std::vector<std::string>& now) const;
    static constexpr size_t maxAnimatedRuns = 256;
    void syncRows();
    std::vector<std::string> listedSelection() const;
    void removeOrphans(const std::vector<std::string>& chosen);
    void ask(PendingRemoval removal);
    void setPendingRemoval(std::optional<PendingRemoval> removal);
    void startSizesRun();
    void setIsRemoving(bool value);
    void selectionTouched();
    std::optional<std::string> pathAt(int row) const;

    QPointer<OrphanStore> m_store;
    std::vector<std::string> m_rows;
    std::set<std::string> m_selected;
    std::map<std::string, int64_t> m_sizeCache;
    bool m_isRemoving = false;
    std::optional<QString> m_removalErrorMessage;
    std::optional<PendingRemoval> m_pendingRemoval;
    SizeFunction m_sizeOf;
    QThreadPool m_sizePool;
};

}  // namespace tidvex
