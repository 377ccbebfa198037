#include "ViewModels/Cleaning/CategoryItemsModel.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <chrono>
#include <optional>

#include "Platform/ByteCountFormatter.h"
#include "Platform/PathText.h"
#include "ViewModels/Cleaning/CleaningStore.h"

namespace tidvex {

namespace {

// Whether `haystack` contains `needle` (lower-case ASCII) ignoring ASCII case; nothing when
// the haystack is not plain ASCII, whose case folding only the text search knows.
std::optional<bool> asciiContains(const std::string& haystack, const QByteArray& needle)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); };
    const bool found = needle.isEmpty();
    const size_t n = size_t(needle.size());
    for (size_t i = 0; i < haystack.size(); ++i) {
        if ((unsigned char)haystack[i] >= 0x80)
            return std::nullopt;
        if (i + n > haystack.size())
            continue;
        size_t j = 0;
        while (j < n && lower((unsigned char)haystack[i + j]) == needle[qsizetype(j)])
            ++j;
        if (j == n)
            return true;  // a match of ASCII letters is one under any case folding
    }
    return found;
}

}  // namespace

CategoryItemsModel::CategoryItemsModel(QObject* parent) : QAbstractListModel(parent) {}

// ---------------------------------------------------------------- rules

std::vector<uint32_t> CategoryItemsModel::visibleOrder(const std::vector<CleanableItem>& items, bool sortDescending,
                                                       const QString& searchText)
{
    // The filter runs on every keystroke over every item: plain ASCII names and paths are
    // searched in place, anything else as text under Qt's case folding.
    const bool asciiSearch =
        std::all_of(searchText.begin(), searchText.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray needle = asciiSearch ? searchText.toLatin1().toLower() : QByteArray();
    auto contains = [&](const std::string& haystack) {
        if (asciiSearch) {
            if (auto found = asciiContains(haystack, needle))
                return *found;
        }
        return pathText(haystack).contains(searchText, Qt::CaseInsensitive);
    };
    // Sizes beside positions, so the sort reads no item; ties keep the scanner's order.
    std::vector<std::pair<int64_t, uint32_t>> kept;
    kept.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (searchText.isEmpty() || contains(items[i].name) || contains(items[i].path))
            kept.emplace_back(items[i].size, uint32_t(i));
    std::sort(kept.begin(), kept.end(), [sortDescending](const auto& a, const auto& b) {
        if (a.first != b.first)
            return sortDescending ? a.first > b.first : a.first < b.first;
        return a.second < b.second;
    });
    std::vector<uint32_t> order;
    order.reserve(kept.size());
    for (const auto& entry : kept)
        order.push_back(entry.second);
    return order;
}

QString CategoryItemsModel::fileIcon(const std::string& name, const std::string& path)
{
    const QString file = pathText(name);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden name, not an extension.
    const QString extension = dot > 0 ? file.mid(dot + 1).toLower() : QString();
    if (extension == "log" || extension == "txt")
        return QStringLiteral("doc.text");
    if (extension == "zip" || extension == "gz" || extension == "tar")
        return QStringLiteral("doc.zipper");
    if (extension == "dmg" || extension == "iso")
        return QStringLiteral("opticaldisc");
    if (extension == "app")
        return QStringLiteral("app");
    if (extension == "pkg")
        return QStringLiteral("shippingbox");
    if (!extension.isEmpty())
        return QStringLiteral("doc");
    return !path.empty() && path.back() == '/' ? QStringLiteral("folder") : QStringLiteral("doc");
}

// ---------------------------------------------------------------- inputs

void CategoryItemsModel::setStore(CleaningStore* store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &CleaningStore::categoryResultsChanged, this, &CategoryItemsModel::resultsChanged);
        connect(m_store, &CleaningStore::itemSelectionChanged, this, &CategoryItemsModel::itemSelectionChanged);
        connect(m_store, &QObject::destroyed, this, &CategoryItemsModel::relayout);
    }
    relayout();
    Q_EMIT storeChanged();
}

void CategoryItemsModel::setCategory(int category)
{
    if (m_category == category)
        return;
    m_category = category;
    relayout();
    Q_EMIT categoryChanged();
}

void CategoryItemsModel::setSortDescending(bool value)
{
    if (m_sortDescending == value)
        return;
    m_sortDescending = value;
    relayout();
    Q_EMIT sortDescendingChanged();
}

void CategoryItemsModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    relayout();
    Q_EMIT searchTextChanged();
}

const CategoryResult* CategoryItemsModel::result() const
{
    if (!m_store || m_category <= int(CleaningCategory::smartScan))
        return nullptr;
    const auto& results = m_store->categoryResults();
    auto it = results.find(CleaningCategory(m_category));
    return it == results.end() ? nullptr : &it->second;
}

int CategoryItemsModel::itemCount() const
{
    const CategoryResult* r = result();
    return r ? int(r->items.size()) : 0;
}

qint64 CategoryItemsModel::totalSize() const
{
    const CategoryResult* r = result();
    return r ? r->totalSize : 0;
}

int CategoryItemsModel::selectedCount() const
{
    return m_store ? m_store->selectedCountInCategory(CleaningCategory(m_category)) : 0;
}

qint64 CategoryItemsModel::selectedSize() const
{
    return m_store ? m_store->selectedSizeInCategory(CleaningCategory(m_category)) : 0;
}

// ---------------------------------------------------------------- rows

void CategoryItemsModel::resultsChanged()
{
    const CategoryResult* r = result();
    Shown now;
    if (r) {
        now.present = true;
        now.resultId = r->id;
        now.itemCount = r->items.size();
        if (!r->items.empty()) {
            now.firstId = r->items.front().id;
            now.lastId = r->items.back().id;
        }
    }
    if (now == m_shown)
        return;  // another category's result
    relayout();
}

void CategoryItemsModel::relayout()
{
    const int oldCount = rowCount();
    const bool hadResult = m_shown.present;
    const CategoryResult* r = result();
    beginResetModel();
    m_shown = Shown{};
    m_order.clear();
    m_rowOf.clear();
    if (r) {
        m_shown.present = true;
        m_shown.resultId = r->id;
        m_shown.itemCount = r->items.size();
        if (!r->items.empty()) {
            m_shown.firstId = r->items.front().id;
            m_shown.lastId = r->items.back().id;
        }
        m_order = visibleOrder(r->items, m_sortDescending, m_searchText);
        m_rowOf.assign(r->items.size(), -1);
        for (size_t row = 0; row < m_order.size(); ++row)
            m_rowOf[m_order[row]] = int32_t(row);
    }
    endResetModel();
    if (oldCount != rowCount())
        Q_EMIT countChanged();
    if (hadResult || r)
        Q_EMIT resultChanged();
    Q_EMIT selectedFiguresChanged();
}

void CategoryItemsModel::itemSelectionChanged(int category, int item)
{
    if (category != m_category)
        return;
    if (item < 0) {
        if (!m_order.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
    } else if (size_t(item) < m_rowOf.size() && m_rowOf[size_t(item)] >= 0) {
        const QModelIndex row = index(m_rowOf[size_t(item)]);
        Q_EMIT dataChanged(row, row, {SelectedRole});
    }
    Q_EMIT selectedFiguresChanged();
}

void CategoryItemsModel::toggle(int row)
{
    const CategoryResult* r = result();
    const int item = itemIndex(row);
    if (r && item >= 0) {
        const CleanableItem copy = r->items[size_t(item)];  // the store may replace the result
        m_store->toggleItem(copy);
    }
}

int CategoryItemsModel::itemIndex(int row) const
{
    const CategoryResult* r = result();
    if (!r || row < 0 || size_t(row) >= m_order.size() || m_order[size_t(row)] >= r->items.size())
        return -1;
    return int(m_order[size_t(row)]);
}

int CategoryItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

QVariant CategoryItemsModel::data(const QModelIndex& index, int role) const
{
    const int position = index.isValid() ? itemIndex(index.row()) : -1;
    if (position < 0)
        return {};
    const CleanableItem& item = result()->items[size_t(position)];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return pathText(item.name);
    case PathRole:
        return pathText(item.path);
    case SizeRole:
        return qint64(item.size);
    case SizeTextRole:
        return QString::fromStdString(formatFileBytes(item.size));
    case LastModifiedRole:
    case DateTextRole: {
        if (!item.lastModified)
            return role == DateTextRole ? QVariant(QString()) : QVariant();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(item.lastModified->time_since_epoch());
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms.count());
        if (role == LastModifiedRole)
            return when;
        return QLocale().toString(when.date(), QLocale::ShortFormat);
    }
    case SelectedRole:
        return m_store->isItemSelected(item);
    case ScannerDefaultRole:
        return item.isSelected;
    case ItemIndexRole:
        return position;
    case IconRole:
        return fileIcon(item.name, item.path);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryItemsModel::roleNames() const
{
    return {{NameRole, "name"},
            {PathRole, "path"},
            {SizeRole, "size"},
            {LastModifiedRole, "lastModified"},
            {SelectedRole, "isSelected"},
            {ScannerDefaultRole, "scannerDefault"},
            {ItemIndexRole, "itemIndex"},
            {SizeTextRole, "sizeText"},
            {DateTextRole, "dateText"},
            {IconRole, "icon"}};
}

}  // namespace tidvex
