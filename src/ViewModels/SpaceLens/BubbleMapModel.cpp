/*
 * Turns the lens's current folder into a list of laid-out bubbles, with one extra row at the end
 * for bytes the shown children do not account for. A change of lens, tree or canvas ends in
 * rebuild, which gathers the sizes, has the cache place them and then updates the rows in place or
 * resets the model. Selection, hover and dark mode leave the layout alone: they announce only the
 * roles they affect, and data works out the look from the current state on each read. Clicks are
 * passed to the lens by node id.
 */
#include "ViewModels/SpaceLens/BubbleMapModel.h"

#include <algorithm>
#include <utility>

#include "Platform/Localization.h"
#include "Platform/PathText.h"
#include "ViewModels/FileBytesText.h"
#include "ViewModels/Palette.h"
#include "ViewModels/SpaceLens/SpaceLensNodeUuid.h"

namespace tidvex {

BubbleMapModel::BubbleMapModel(QObject* parent) : QAbstractListModel(parent) {}

// --- the rules ---

std::vector<SpaceLensNode::Ptr> BubbleMapModel::displayedChildren(const SpaceLensNode* folder)
{
    if (!folder)
        return {};
    // Takes the first children in the folder's own order. Nothing is sorted here, so that order
    // decides which ones are left to the "Other" bubble.
    const size_t n = std::min(folder->childCount(), size_t(maxChildren));
    std::vector<SpaceLensNode::Ptr> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(folder->child(i));
    return out;
}

int64_t BubbleMapModel::remainderOf(const SpaceLensNode* folder, const std::vector<SpaceLensNode::Ptr>& shown)
{
    if (!folder)
        return 0;
    // A folder of 100 bytes showing children of 60 and 30 leaves 10. When the children add up to
    // the folder's size or more, the result is 0 and there is no "Other" bubble.
    int64_t rest = folder->size();
    for (const auto& child : shown)
        rest -= child->size();
    return rest < 1 ? 0 : rest;
}

QColor BubbleMapModel::folderTint(int index)
{
    // Index 0 gives (0.04, 0.52, 1.0) and index 23 gives (0.30, 0.78, 0.95), so later folders are
    // paler.
    const double t = double(index) / 23.0;
    return QColor::fromRgbF(float(0.04 + 0.26 * t), float(0.52 + 0.26 * t), float(1.0 - 0.05 * t), 1.0f);
}

QColor BubbleMapModel::tint(bool isAccessDenied, bool isDirectory, bool isPackage, int index, bool dark)
{
    // Denied access is tested first, so an unreadable folder is orange rather than blue. A package
    // is coloured like a folder, although a click treats it like a file.
    if (isAccessDenied)
        return palette::orange();
    if (isDirectory || isPackage)
        return folderTint(index);
    return palette::secondary(dark);
}

BubbleMapModel::BubbleStyle BubbleMapModel::bubbleStyle(const QColor& tint, bool selected, bool hovering)
{
    BubbleStyle style;
    style.fillTop = palette::withOpacity(tint, selected ? 0.9 : 0.55);
    style.fillBottom = palette::withOpacity(style.fillTop, 0.65);
    // Selection outranks hover for the border: a selected bubble stays blue at 2.5 when hovered,
    // and only its shadow reacts.
    if (selected) {
        style.border = palette::blue();
        style.borderWidth = 2.5;
    } else {
        style.border = palette::withOpacity(tint, hovering ? 0.9 : 0.4);
        style.borderWidth = 1;
    }
    style.shadow = palette::withOpacity(tint, hovering ? 0.35 : 0.12);
    style.shadowBlur = hovering ? 10 : 4;
    return style;
}

BubbleMapModel::BubbleStyle BubbleMapModel::otherStyle(bool dark)
{
    const QColor secondary = palette::secondary(dark);
    BubbleStyle style;
    style.fillTop = style.fillBottom = palette::withOpacity(secondary, 0.12);
    style.border = palette::withOpacity(secondary, 0.25);
    style.borderWidth = 1;
    style.shadow = Qt::transparent;
    style.shadowBlur = 0;
    return style;
}

bool BubbleMapModel::showsLabel(double radius, bool isOther)
{
    return radius > (isOther ? otherLabelMinRadius : labelMinRadius);
}

double BubbleMapModel::titleFontSize(double radius, bool isOther)
{
    // The size grows with the bubble up to 13, reached at radius 50 for a node and about 46.4 for
    // "Other".
    return std::min((isOther ? 0.28 : 0.26) * radius, 13.0);
}

double BubbleMapModel::detailFontSize(double radius, bool isOther)
{
    return std::min((isOther ? 0.22 : 0.2) * radius, 11.0);
}

double BubbleMapModel::lockFontSize(double radius) { return std::min(0.2 * radius, 11.0); }

// --- inputs ---

void BubbleMapModel::setLens(SpaceLensViewModel* lens)
{
    if (lens == m_lens)
        return;
    // The old lens is let go before the pointer changes; otherwise its signals would go on
    // rebuilding this model after another lens has taken over. The destroyed connection has no
    // stored handle, so it is undone by signal and receiver.
    if (m_lens) {
        disconnect(m_treeConnection);
        disconnect(m_selectionConnection);
        disconnect(m_lens, &QObject::destroyed, this, nullptr);
    }
    m_lens = lens;
    if (lens) {
        m_treeConnection = connect(lens, &SpaceLensViewModel::treeChanged, this, &BubbleMapModel::rebuild);
        m_selectionConnection =
            connect(lens, &SpaceLensViewModel::selectionChanged, this, &BubbleMapModel::selectionDidChange);
        connect(lens, &QObject::destroyed, this, &BubbleMapModel::rebuild);
    }
    // Emitted before the rebuild, so a listener that reads rows from here still sees those of the
    // previous lens.
    Q_EMIT lensChanged();
    rebuild();
}

void BubbleMapModel::setCanvasWidth(double width)
{
    if (width == m_canvasWidth)
        return;
    m_canvasWidth = width;
    Q_EMIT canvasChanged();
    // Lays out at once, so setting width and then height packs twice, first with the old height.
    // setCanvasSize takes both together.
    rebuild();
}

void BubbleMapModel::setCanvasHeight(double height)
{
    if (height == m_canvasHeight)
        return;
    m_canvasHeight = height;
    Q_EMIT canvasChanged();
    rebuild();
}

void BubbleMapModel::setCanvasSize(QSizeF size)
{
    if (size.width() == m_canvasWidth && size.height() == m_canvasHeight)
        return;
    m_canvasWidth = size.width();
    m_canvasHeight = size.height();
    Q_EMIT canvasChanged();
    // With no rows on show the layout is done immediately. Otherwise it is queued, and the present
    // rows keep their old positions until the event loop runs it.
    if (m_rows.empty()) {
        rebuild();
        return;
    }
    // Three resizes before the event loop turns post one call, which reads the latest width and
    // height.
    if (m_canvasRebuildQueued)
        return;
    m_canvasRebuildQueued = true;
    QMetaObject::invokeMethod(this, &BubbleMapModel::rebuildForCanvas, Qt::QueuedConnection);
}

void BubbleMapModel::rebuildForCanvas()
{
    // Any rebuild clears the flag, so a call posted before it finds nothing left to do.
    if (!m_canvasRebuildQueued)
        return;  // laid out meanwhile
    rebuild();
}

void BubbleMapModel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    // An empty model has no last index to announce. Widths and blurs are not listed because they
    // do not depend on dark mode.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(count() - 1),
                           {TintRole, FillTopRole, FillBottomRole, BorderColorRole, ShadowColorRole,
                            HoverBorderColorRole, HoverShadowColorRole});
}

void BubbleMapModel::setHoveredRow(int row)
{
    if (row < 0 || row >= count())
        row = -1;
    if (row == m_hoveredRow)
        return;
    // The new row is stored before anything is announced, so views that read back get the new
    // state. Going from row 2 to 5 announces both; leaving for -1 announces only row 2.
    const int old = std::exchange(m_hoveredRow, row);
    // One role is enough, as the hover colours are roles of their own whose values do not depend
    // on which row is hovered.
    const QList<int> roles{HoveringRole};
    for (int r : {old, row})
        if (r >= 0)
            Q_EMIT dataChanged(index(r), index(r), roles);
    Q_EMIT hoveredRowChanged();
}

QString BubbleMapModel::folderId() const
{
    return m_folderId ? m_folderId->toString(QUuid::WithoutBraces) : QString();
}

qint64 BubbleMapModel::remainder() const
{
    // The "Other" row is always appended last, so looking at the final row is enough.
    return !m_rows.empty() && m_rows.back().isOther ? m_rows.back().size : 0;
}

// --- rows ---

void BubbleMapModel::rebuild()
{
    m_canvasRebuildQueued = false;
    const SpaceLensNode::Ptr folder = m_lens ? m_lens->currentNode() : nullptr;
    const std::vector<SpaceLensNode::Ptr> children = displayedChildren(folder.get());
    const int64_t rest = remainderOf(folder.get(), children);

    std::vector<int64_t> sizes;
    sizes.reserve(children.size() + 1);
    for (const auto& child : children)
        sizes.push_back(child->size());
    // The rest goes last so that child i keeps placement i and the rest's own circle is
    // placements.back().
    if (rest > 0)
        sizes.push_back(rest);
    const std::optional<QUuid> folderId = folder ? std::optional<QUuid>(nodeUuid(*folder)) : std::nullopt;
    const auto& placements = m_cache.placements(folderId, sizes, QSizeF(m_canvasWidth, m_canvasHeight));

    std::vector<Row> rows;
    // The packer returns one placement per size, or none when the canvas has no room. The second
    // bound turns the latter into an empty model.
    for (size_t i = 0; i < children.size() && i < placements.size(); ++i) {
        const SpaceLensNode& node = *children[i];
        Row row;
        row.id = nodeUuid(node);
        row.name = pathText(node.name());
        row.size = node.size();
        row.isDirectory = node.isDirectory();
        row.isPackage = node.isPackage();
        row.isAccessDenied = node.isAccessDenied();
        row.placement = placements[i];
        rows.push_back(std::move(row));
    }
    if (rest > 0 && !placements.empty()) {
        Row other;
        other.isOther = true;
        other.name = Tidvex::tr("Other");
        other.size = rest;
        other.placement = placements.back();
        rows.push_back(std::move(other));
    }

    // Compares ids in order, not sizes: the same nodes in another order count as different bubbles
    // and cause a reset.
    const bool sameBubbles =
        rows.size() == m_rows.size() && std::equal(rows.begin(), rows.end(), m_rows.begin(), [](const Row& a, const Row& b) {
            return a.isOther == b.isOther && a.id == b.id;
        });
    if (sameBubbles) {
        // Same bubbles (a resize, or new sizes after a move to the Trash): update in place so
        // each bubble keeps its hover state.
        m_rows = std::move(rows);
        // Without a role list this announces every role, since positions, sizes and label fonts
        // may all have changed.
        if (!m_rows.empty())
            Q_EMIT dataChanged(index(0), index(count() - 1));
    } else {
        const int oldCount = count();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        // After a reset the old row number could point at a different bubble, so the hover is
        // dropped.
        if (m_hoveredRow != -1) {
            m_hoveredRow = -1;
            Q_EMIT hoveredRowChanged();
        }
        if (oldCount != count())
            Q_EMIT countChanged();
    }
    // Checked outside the branches above because moving between two empty folders leaves the rows
    // equal but changes the id. Coming last, the signal finds the new rows already in place.
    if (folderId != m_folderId) {
        m_folderId = folderId;
        Q_EMIT folderIdChanged();
    }
}

void BubbleMapModel::selectionDidChange()
{
    // The shadow roles are left out, as the shadow depends only on tint and hover.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(count() - 1),
                           {IsSelectedRole, FillTopRole, FillBottomRole, BorderColorRole, BorderWidthRole,
                            HoverBorderColorRole});
}

QString BubbleMapModel::idText(const Row& row) const
{
    return row.isOther ? QString() : row.id.toString(QUuid::WithoutBraces);
}

bool BubbleMapModel::isSelected(const Row& row) const
{
    return !row.isOther && m_lens && m_lens->selection().count(row.id) != 0;
}

QColor BubbleMapModel::rowTint(const Row& row) const
{
    if (row.isOther)
        return palette::secondary(m_dark);
    // For a child, the placement's index equals its position in the folder, so the gradient
    // follows the folder's order.
    return tint(row.isAccessDenied, row.isDirectory, row.isPackage, row.placement.index, m_dark);
}

int BubbleMapModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant BubbleMapModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Row& row = m_rows[size_t(index.row())];
    const double r = row.placement.radius;
    // "Other" can be the hovered row but never reports itself as hovering.
    const bool hovering = !row.isOther && index.row() == m_hoveredRow;
    // The plain style roles call this with the default, so they give the resting look even for the
    // hovered row. The hover look comes from the separate hover roles.
    auto style = [&](bool hovered = false) {
        return row.isOther ? otherStyle(m_dark) : bubbleStyle(rowTint(row), isSelected(row), hovered);
    };
    switch (role) {
    case NodeIdRole: return idText(row);
    case Qt::DisplayRole:
    case NameRole: return row.name;
    case SizeRole: return qint64(row.size);
    case SizeTextRole: return fileBytesText(row.size);
    case IsOtherRole: return row.isOther;
    case IsFolderRole: return row.isDirectory && !row.isPackage;
    case IsAccessDeniedRole: return row.isAccessDenied;
    case IsSelectedRole: return isSelected(row);
    case HoveringRole: return hovering;
    case CenterXRole: return row.placement.center.x();
    case CenterYRole: return row.placement.center.y();
    case RadiusRole: return r;
    case TintRole: return rowTint(row);
    case FillTopRole: return style().fillTop;
    case FillBottomRole: return style().fillBottom;
    case BorderColorRole: return style().border;
    case BorderWidthRole: return style().borderWidth;
    case ShadowColorRole: return style().shadow;
    case ShadowBlurRole: return style().shadowBlur;
    case HoverBorderColorRole: return style(true).border;
    case HoverShadowColorRole: return style(true).shadow;
    case HoverShadowBlurRole: return style(true).shadowBlur;
    case ShowsLabelRole: return showsLabel(r, row.isOther);
    case TitleFontSizeRole: return titleFontSize(r, row.isOther);
    case DetailFontSizeRole: return detailFontSize(r, row.isOther);
    case LockFontSizeRole: return lockFontSize(r);
    // At radius 50 a node's label may be 90 wide and that of "Other" 100, the full diameter.
    case LabelMaxWidthRole: return row.isOther ? 2 * r : 1.8 * r;
    case ToolTipRole:
        return row.isOther ? row.name : row.name + QStringLiteral(" — ") + fileBytesText(row.size);
    default: return {};
    }
}

QHash<int, QByteArray> BubbleMapModel::roleNames() const
{
    return {{NodeIdRole, "nodeId"},
            {NameRole, "name"},
            {SizeRole, "size"},
            {SizeTextRole, "sizeText"},
            {IsOtherRole, "isOther"},
            {IsFolderRole, "isFolder"},
            {IsAccessDeniedRole, "isAccessDenied"},
            {IsSelectedRole, "isSelected"},
            {HoveringRole, "hovering"},
            {CenterXRole, "centerX"},
            {CenterYRole, "centerY"},
            {RadiusRole, "radius"},
            {TintRole, "tint"},
            {FillTopRole, "fillTop"},
            {FillBottomRole, "fillBottom"},
            {BorderColorRole, "borderColor"},
            {BorderWidthRole, "borderWidth"},
            {ShadowColorRole, "shadowColor"},
            {ShadowBlurRole, "shadowBlur"},
            {HoverBorderColorRole, "hoverBorderColor"},
            {HoverShadowColorRole, "hoverShadowColor"},
            {HoverShadowBlurRole, "hoverShadowBlur"},
            {ShowsLabelRole, "showsLabel"},
            {TitleFontSizeRole, "titleFontSize"},
            {DetailFontSizeRole, "detailFontSize"},
            {LockFontSizeRole, "lockFontSize"},
            {LabelMaxWidthRole, "labelMaxWidth"},
            {ToolTipRole, "toolTip"}};
}

QVariant BubbleMapModel::get(int row, const QString& roleName) const
{
    const QByteArray name = roleName.toUtf8();
    // Kept in a variable because roleNames builds a new hash on each call, and both iterators must
    // come from the same one. An unknown name or a row out of range gives an invalid QVariant.
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == name)
            return data(index(row), it.key());
    return {};
}

// --- hit testing and actions ---

int BubbleMapModel::bubbleAt(double x, double y) const
{
    for (int i = 0; i < count(); ++i) {
        const auto& p = m_rows[size_t(i)].placement;
        const double dx = x - p.center.x();
        const double dy = y - p.center.y();
        // Compares squares, which needs no root, and counts the edge as inside: at radius 10 an
        // offset of (6, 8) gives 36 + 64 = 100, a hit. The packer keeps circles apart, so the
        // order of the search does not matter.
        if (dx * dx + dy * dy <= p.radius * p.radius)
            return i;
    }
    return -1;
}

void BubbleMapModel::activate(int row)
{
    if (!m_lens || row < 0 || row >= count() || m_rows[size_t(row)].isOther)
        return;
    // Copied rather than referenced: a change in the lens can lead back into rebuild, which
    // replaces m_rows while the call is still running.
    const Row target = m_rows[size_t(row)];
    // Only a plain folder is opened; files and packages have their selection toggled.
    if (target.isDirectory && !target.isPackage)
        m_lens->drillInto(idText(target));
    else
        m_lens->toggleSelection(idText(target));
}

bool BubbleMapModel::hasContextMenu(int row) const
{
    // "Other" stands for no single node, so it has no menu. revealInFinder relies on this test for
    // its range check too.
    return row >= 0 && row < count() && !m_rows[size_t(row)].isOther;
}

void BubbleMapModel::revealInFinder(int row)
{
    if (m_lens && hasContextMenu(row))
        m_lens->revealInFinder(idText(m_rows[size_t(row)]));
}

}  // namespace tidvex
