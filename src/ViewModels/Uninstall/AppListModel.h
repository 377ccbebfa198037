#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "Models/InstalledApp.h"
#include "ViewModels/AppState.h"

namespace tidvex {

// The installed applications screen's table: the store's applications filtered by the
// search text and ordered by the table's sort descriptors, plus the table's highlighted
// row. Choosing a row makes that application the store's selection and starts its
// related-file search; the highlight follows the store's selection when it changes
// elsewhere. Main thread only.
class AppListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The leading sort descriptor: its column ("name" or "size") and direction.
    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortOrderChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortOrderChanged)
    // The highlighted application's id ("" for none) and its row (-1 when no row has it).
    Q_PROPERTY(QString selection READ selectionText NOTIFY selectionChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    // "Installed Apps (%lld)", counting every installed application.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { AppNameRole = Qt::UserRole + 1, BundleIdentifierRole, IconPathRole, SizeRole, SizeTextRole, AppIdRole };
    enum class Column { name, size };
    struct SortDescriptor {
        Column column = Column::name;
        bool ascending = true;
        friend bool operator==(const SortDescriptor&, const SortDescriptor&) = default;
    };

    explicit AppListModel(QObject* parent = nullptr);

    AppState* appState() const { return m_appState; }
    void setAppState(AppState* store);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    const std::vector<SortDescriptor>& sortOrder() const { return m_sortOrder; }
    QString sortColumn() const;
    bool sortAscending() const { return m_sortOrder.front().ascending; }
    const std::optional<QUuid>& selection() const { return m_selection; }
    QString selectionText() const;
    int selectedRow() const;
    QString title() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A click on a column header ("name" or "size"): the leading column reverses its
    // direction; another column becomes the leading one, ascending.
    Q_INVOKABLE void sortBy(const QString& column);
    // The user highlights a row (-1 clears the highlight, which leaves the store alone).
    Q_INVOKABLE void choose(int row);
    // The table's arrow keys: chooses the row `step` rows below (above when negative) the
    // highlighted one, stopping at the first and last; with no highlight, Down chooses the
    // first row and Up the last.
    Q_INVOKABLE void chooseAdjacent(int step);
    // The table came on screen: highlight the store's selection.
    Q_INVOKABLE void followStoreSelection();

    // The rows: indexes into `apps` that match `searchText` (lower-cased, untrimmed, a
    // substring of the lower-cased name or else bundle identifier), in the store's order,
    // then ordered by the descriptors in turn. Names compare by code point, case-sensitive.
    static std::vector<size_t> filteredRows(const std::vector<InstalledApp>& apps, const QString& searchText,
                                            const std::vector<SortDescriptor>& order);

Q_SIGNALS:
    void appStateChanged();
    void searchTextChanged();
    void sortOrderChanged();
    void selectionChanged();
    void titleChanged();
    void countChanged();

private:
    void rebuild();
    void setSelection(std::optional<QUuid> id);
    const InstalledApp* appAt(int row) const;

    QPointer<AppState> m_appState;
    QString m_searchText;
    std::vector<SortDescriptor> m_sortOrder{{Column::name, true}};
    std::optional<QUuid> m_selection;
    std::vector<InstalledApp> m_rows;
};

}  // namespace tidvex
