/*
 * Serves the children of one folder to views as list rows and reads each value from the node when
 * a view asks for it. setNodes() swaps the whole row set with a model reset, while
 * selectionDidChange() only tells views to read one role again. The selection is a reference to a
 * set owned elsewhere, so that set must outlive the model, and its owner must call
 * selectionDidChange() after changing it.
 */
#include "ViewModels/SpaceLens/SpaceLensChildrenModel.h"

#include "Platform/ByteCountFormatter.h"
#include "Platform/PathText.h"
#include "ViewModels/SpaceLens/SpaceLensNodeUuid.h"

namespace tidvex {

SpaceLensChildrenModel::SpaceLensChildrenModel(const std::set<QUuid>& selection, QObject* parent)
    : QAbstractListModel(parent), m_selection(selection)
{
}

int SpaceLensChildrenModel::rowCount(const QModelIndex& parent) const
{
    // A list has no rows below a row, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_nodes.size());
}

QVariant SpaceLensChildrenModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_nodes.size()))
        return {};
    const SpaceLensNode& node = *m_nodes[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return pathText(node.name());
    case IdRole: return QString::fromStdString(node.id().toString());
    case PathRole:
        return pathText(node.url());
    case SizeRole: return qint64(node.size());
    case SizeTextRole: return QString::fromStdString(formatFileBytes(node.size()));
    case IsDirectoryRole: return node.isDirectory();
    case IsPackageRole: return node.isPackage();
    case IsFolderRole: return node.isDirectory() && !node.isPackage();
    case IsAccessDeniedRole: return node.isAccessDenied();
    // Looked up at each read and not stored in the row, so a refresh needs no pass over the nodes.
    case IsSelectedRole: return m_selection.count(nodeUuid(node)) != 0;
    case RankRole: return index.row();
    default: return {};
    }
}

QHash<int, QByteArray> SpaceLensChildrenModel::roleNames() const
{
    return {{IdRole, "nodeId"},
            {NameRole, "name"},
            {PathRole, "path"},
            {SizeRole, "size"},
            {SizeTextRole, "sizeText"},
            {IsDirectoryRole, "isDirectory"},
            {IsPackageRole, "isPackage"},
            {IsFolderRole, "isFolder"},
            {IsAccessDeniedRole, "isAccessDenied"},
            {IsSelectedRole, "isSelected"},
            {RankRole, "rank"}};
}

void SpaceLensChildrenModel::setNodes(std::vector<SpaceLensNode::Ptr> nodes)
{
    // Compared before the move below replaces the old rows. The signal waits until the reset has
    // ended, so a listener that reads the count gets the new one.
    const bool countChanges = nodes.size() != m_nodes.size();
    beginResetModel();
    m_nodes = std::move(nodes);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void SpaceLensChildrenModel::selectionDidChange()
{
    // With no rows there is no last index to name, so nothing is sent.
    if (!m_nodes.empty())
        Q_EMIT dataChanged(index(0), index(int(m_nodes.size()) - 1), {IsSelectedRole});
}

int SpaceLensChildrenModel::rowOf(const QString& id) const
{
    const std::string wanted = id.toStdString();
    for (size_t row = 0; row < m_nodes.size(); ++row)
        if (m_nodes[row]->id().toString() == wanted)
            return int(row);
    return -1;
}

SpaceLensNode::Ptr SpaceLensChildrenModel::nodeAt(int row) const
{
    return row >= 0 && row < int(m_nodes.size()) ? m_nodes[size_t(row)] : nullptr;
}

}  // namespace tidvex
