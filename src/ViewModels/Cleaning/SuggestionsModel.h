#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ViewModels/Cleaning/CategoryTotal.h"

namespace tidvex {

// The dashboard's "Suggested for you" rows: the largest category's, then the Full Disk Access
// one when access is missing.
class SuggestionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the dashboard's view model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    struct Suggestion {
        QString icon;
        QString tint;  // a colour name for Theme.named, or a palette name
        QString title;
        QString subtitle;
        QString pill;  // "" when absent

        bool operator==(const Suggestion&) const = default;
    };

    enum Role { IconRole = Qt::UserRole + 1, TintRole, TitleRole, SubtitleRole, PillRole };

    explicit SuggestionsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // 0, 1 or 2 rows, the category's first: the largest of `allResults` (the first of equal
    // sizes, so the category order decides) when it holds a byte, and the access row.
    static std::vector<Suggestion> suggestions(const std::vector<CategoryTotal>& allResults,
                                               bool hasFullDiskAccess);
    void setSuggestions(std::vector<Suggestion> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Suggestion> m_rows;
};

}  // namespace tidvex
