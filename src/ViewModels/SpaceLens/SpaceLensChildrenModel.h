#pragma once

#include <QAbstractListModel>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <set>
#include <vector>

#include "SpaceLens/SpaceLensNode.h"

namespace tidvex {

// The children of the Space Lens current folder, largest first, one row each, with every
// field the list and the bubble map show. Owned and refreshed by SpaceLensViewModel; the
// selection it reads is the view model's. Main thread only.
class SpaceLensChildrenModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the Space Lens view model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,            // display name
        PathRole,            // the item's path
        SizeRole,            // bytes
        SizeTextRole,        // bytes in the file style
        IsDirectoryRole,
        IsPackageRole,
        IsFolderRole,        // a plain folder that can be entered (directory and not package)
        IsAccessDeniedRole,
        IsSelectedRole,
        RankRole,            // position among the children, 0 for the largest
    };
    Q_ENUM(Role)

    explicit SpaceLensChildrenModel(const std::set<QUuid>& selection, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row.
    void setNodes(std::vector<SpaceLensNode::Ptr> nodes);
    void clear() { setNodes({}); }
    // Re-reads the selection flag of every row.
    void selectionDidChange();

    SpaceLensNode::Ptr nodeAt(int row) const;
    // The row of the child whose id (as IdRole gives it) is `id`, or -1: one pass in C++, so a
    // folder of 100,000 children is searched without a call per row from the view.
    Q_INVOKABLE int rowOf(const QString& id) const;
    const std::vector<SpaceLensNode::Ptr>& nodes() const { return m_nodes; }

Q_SIGNALS:
    void countChanged();

private:
    const std::set<QUuid>& m_selection;
    std::vector<SpaceLensNode::Ptr> m_nodes;
};

}  // namespace tidvex
