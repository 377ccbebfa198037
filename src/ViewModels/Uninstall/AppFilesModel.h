#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/LeftoverGroup.h"

namespace tidvex {

// The application files screen's list: the store's found files grouped by LeftoverGroup,
// as one header row per group that holds files (in the groups' order) followed, unless the
// group is folded, by its file rows (in the store's order). Sizes come from a cache that is
// measured off the main thread whenever the found files change; until a file is measured
// it has no size and counts as 0. Selection edits go to the store. Main thread only.
class AppFilesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY filesChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 totalSelectedSize READ totalSelectedSize NOTIFY selectionChanged)
    // "%lld files" of every found file; "Remove %lld files (%@)" of the selection.
    Q_PROPERTY(QString filesCountText READ filesCountText NOTIFY filesChanged)
    Q_PROPERTY(QString removeFilesLabel READ removeFilesLabel NOTIFY selectionChanged)
    // True while a measurement of the found files runs.
    Q_PROPERTY(bool measuring READ measuring NOTIFY measuringChanged)
    // Display names of the folded groups; kept when the store shows another application.
    Q_PROPERTY(QStringList collapsedGroups READ collapsedGroupNames NOTIFY collapsedGroupsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1,
        GroupRole,           // display name, the section title's translation key
        GroupIconRole,
        GroupTintRole,
        GroupFileCountRole,
        GroupTotalSizeRole,
        GroupTotalTextRole,
        GroupAllSelectedRole,
        GroupExpandedRole,
        FileIndexRole,       // row of the file in the store's found files (-1 on headers)
        PathRole,
        NameRole,
        SelectedRole,
        SizeKnownRole,
        SizeRole,
        SizeTextRole,
    };

    // Measures one path: the allocated size, or nothing when it cannot be read. Called off
    // the main thread.
    using Measure = std::function<std::optional<int64_t>(const std::string& path)>;

    explicit AppFilesModel(QObject* parent = nullptr);

    AppState* appState() const { return m_appState; }
    void setAppState(AppState* store);
    int fileCount() const;
    int selectedCount() const;
    qint64 totalSelectedSize() const;
    QString filesCountText() const;
    QString removeFilesLabel() const;
    bool measuring() const { return m_measuring; }
    QStringList collapsedGroupNames() const;
    // The cached size of a found file; nothing before it has been measured.
    std::optional<int64_t> cachedSize(const std::string& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setGroupExpanded(const QString& group, bool expanded);
    // On: every file of the group joins the selection; off: every one leaves it.
    Q_INVOKABLE void setGroupSelected(const QString& group, bool selected);
    Q_INVOKABLE void setFileSelected(int fileIndex, bool selected);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselectAll();
    // The row's own removal: the selection becomes this one file, then the store removes it.
    Q_INVOKABLE void removeSingleFile(int fileIndex);
    // Shows the file selected in the file manager.
    Q_INVOKABLE bool reveal(int fileIndex);

    // The found files by group, in the groups' order, each keeping the given order; groups
    // without files are left out.
    static std::vector<std::pair<LeftoverGroup, std::vector<std::string>>> groupedFiles(
        const std::vector<std::string>& files);

    // The screen's texts with their numbers and names filled in.
    Q_INVOKABLE static QString checkingLocationsText(qint64 count);
    Q_INVOKABLE static QString noRelatedFilesText(const QString& appName);
    Q_INVOKABLE static QString removeConfirmationTitle(const QString& fileName);

    void setMeasureForTesting(Measure measure) { m_measure = std::move(measure); }

Q_SIGNALS:
    void appStateChanged();
    void filesChanged();
    void selectionChanged();
    void measuringChanged();
    void collapsedGroupsChanged();
    void countChanged();
    // The store's found files were replaced (a search started or ended, files removed).
    void sizesChanged();

private:
    struct Row {
        bool isGroup = false;
        LeftoverGroup group = LeftoverGroup::other;
        std::string path;  // files only
        friend bool operator==(const Row&, const Row&) = default;
    };

    void filesReplaced();
    void rebuildRows();
    void rebuildSizeCache();
    std::vector<Row> buildRows() const;
    const std::string* fileAt(int fileIndex) const;
    int fileIndexOf(const std::string& path) const;
    int64_t sizeOrZero(const std::string& path) const;

    QPointer<AppState> m_appState;
    std::set<LeftoverGroup> m_collapsed;
    std::vector<Row> m_rows;
    std::vector<std::pair<LeftoverGroup, std::vector<std::string>>> m_groups;
    std::map<std::string, int64_t> m_sizeCache;
    Measure m_measure;
    uint64_t m_measureGeneration = 0;
    bool m_measuring = false;
};

}  // namespace tidvex
