/*
 * Lists one category's items as rows sorted by size and narrowed by a search, reading them from
 * the store when a view asks. Each setter that changes an input runs relayout, which rebuilds
 * m_order, the map from row to position in the result, and m_shown, the mark a later result is
 * compared with. Selection changes skip that: itemSelectionChanged finds the row in m_order by
 * binary search and refreshes just its role. m_order fits only the result it was built from, so
 * row lookups check their bounds against the current one.
 */
#include "ViewModels/Cleaning/CategoryItemsModel.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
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
        // Too close to the end for a match, but the scan goes on: a non-ASCII byte in the tail
        // must still turn the answer from false into nothing.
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

CategoryItemsModel::RowOrder CategoryItemsModel::rowOrder(const std::vector<CleanableItem>& items, bool sortDescending,
                                                          const QString& searchText)
{
    // The filter runs on every keystroke over every item: plain ASCII names and paths are
    // searched in place, anything else as text under Qt's case folding.
    const bool asciiSearch =
        std::all_of(searchText.begin(), searchText.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray needle = asciiSearch ? searchText.toLatin1().toLower() : QByteArray();
    // Falls back to Qt's text search when either side is not ASCII; the Kelvin sign, for instance,
    // folds to the letter k.
    auto contains = [&](const std::string& haystack) {
        if (asciiSearch) {
            if (auto found = asciiContains(haystack, needle))
                return *found;
        }
        return pathText(haystack).contains(searchText, Qt::CaseInsensitive);
    };
    RowOrder order;
    order.descending = sortDescending;
    // Enough bits for the largest position: 1000 items need bit_width(999) = 10, which leaves 54
    // for the size. At least one bit is kept so that the shift by sizeBits below stays under 64,
    // since a shift by 64 is undefined.
    order.positionBits = std::max(1, int(std::bit_width(items.empty() ? size_t(0) : items.size() - 1)));
    // Every row's word is written once, here: a category's rows cost one buffer of fresh
    // memory, and nothing else of the size of the category is made or freed.
    order.keys.reserve(items.size());
    int64_t low = std::numeric_limits<int64_t>::max(), high = std::numeric_limits<int64_t>::min();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!searchText.isEmpty() && !contains(items[i].name) && !contains(items[i].path))
            continue;
        order.keys.push_back(i);
        low = std::min(low, items[i].size);
        high = std::max(high, items[i].size);
    }
    if (order.keys.empty())
        return order;
    order.low = low;
    order.high = high;
    const int sizeBits = 64 - order.positionBits;
    // Unsigned subtraction gives the right spread even where high - low would overflow int64_t.
    // With 10 position bits the words are packed while the spread is below 2^54.
    order.packed = ((uint64_t(high) - uint64_t(low)) >> sizeBits) == 0;
    if (order.packed) {
        // The size's distance from the first row's size above the position: the words sort
        // as the rows do, ties by position, that is in scanner order.
        for (uint64_t& key : order.keys)
            key |= order.rank(items[key].size) << order.positionBits;
        // Sizes 500, 200, 900 in descending order take two position bits and have ranks 400, 700,
        // 0, so their words are 1600, 2801 and 2. Sorted, these are 2, 1600, 2801, that is
        // positions 2, 0, 1.
        std::sort(order.keys.begin(), order.keys.end());
    } else {
        // The spread is too wide to share a word with the position, so the keys stay bare
        // positions and each comparison looks the sizes up.
        std::sort(order.keys.begin(), order.keys.end(),
                  [&](uint64_t a, uint64_t b) { return order.before(items, a, b); });
    }
    return order;
}

std::vector<uint32_t> CategoryItemsModel::visibleOrder(const std::vector<CleanableItem>& items, bool sortDescending,
                                                       const QString& searchText)
{
    const RowOrder order = rowOrder(items, sortDescending, searchText);
    std::vector<uint32_t> positions;
    positions.reserve(order.size());
    for (size_t row = 0; row < order.size(); ++row)
        positions.push_back(order.position(row));
    return positions;
}

bool CategoryItemsModel::RowOrder::before(const std::vector<CleanableItem>& items, uint64_t a, uint64_t b) const
{
    const int64_t sa = items[size_t(a)].size, sb = items[size_t(b)].size;
    if (sa != sb)
        return descending ? sa > sb : sa < sb;
    // Ties fall to the position, which makes the order total: std::sort is not stable, and rowOf
    // needs one exact place for each item.
    return a < b;
}

// Needs the same items, with the same sizes, that rowOrder was given, because the binary search
// rebuilds the item's sort key from them.
int CategoryItemsModel::RowOrder::rowOf(const std::vector<CleanableItem>& items, uint32_t position) const
{
    if (keys.empty() || position >= items.size())
        return -1;
    const int64_t size = items[position].size;
    // A size outside the rows' range belongs to no row (and would not fit the words).
    if (size < low || size > high)
        return -1;
    std::vector<uint64_t>::const_iterator it;
    if (packed) {
        const uint64_t key = (rank(size) << positionBits) | position;
        it = std::lower_bound(keys.begin(), keys.end(), key);
        // An item the filter dropped can still have a size within the range; its word is then
        // missing and lower_bound stops at another row or the end.
        if (it == keys.end() || *it != key)
            return -1;
    } else {
        it = std::lower_bound(keys.begin(), keys.end(), uint64_t(position),
                              [&](uint64_t a, uint64_t b) { return before(items, a, b); });
        if (it == keys.end() || *it != position)
            return -1;
    }
    return int(it - keys.begin());
}

QString CategoryItemsModel::fileIcon(const std::string& name, const std::string& path)
{
    const QString file = pathText(name);
    // Only the last dot counts: archive.tar.gz gives gz. A name ending in a dot has an empty
    // extension and falls through to the path test at the end.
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
        // The QPointer is already null when destroyed is emitted, so relayout finds no result and
        // empties the list.
        connect(m_store, &QObject::destroyed, this, &CategoryItemsModel::relayout);
    }
    // The rows are rebuilt before storeChanged goes out, so its listeners read the new state; the
    // other setters keep the same order.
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
    // The pointer returned leads into the store's own results: use it at once and fetch it again
    // after anything that may change them.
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
    // A result that vanished leaves `now` at its defaults, which differ from m_shown if one was
    // shown, so the rows are then cleared too.
    if (now == m_shown)
        return;  // another category's result
    relayout();
}

void CategoryItemsModel::relayout()
{
    const int oldCount = rowCount();
    const bool hadResult = m_shown.present;
    const CategoryResult* r = result();
    // m_order and m_shown change only inside the reset, so views drop their indexes before a row
    // number comes to mean another item. The old count and hadResult had to be read before this.
    beginResetModel();
    m_shown = Shown{};
    m_order = RowOrder{};
    if (r) {
        m_shown.present = true;
        m_shown.resultId = r->id;
        m_shown.itemCount = r->items.size();
        if (!r->items.empty()) {
            m_shown.firstId = r->items.front().id;
            m_shown.lastId = r->items.back().id;
        }
        m_order = rowOrder(r->items, m_sortDescending, m_searchText);
    }
    endResetModel();
    if (oldCount != rowCount())
        Q_EMIT countChanged();
    // Silent when there was no result before and there is none now. The selected figures are
    // announced regardless, since they are asked of the store directly.
    if (hadResult || r)
        Q_EMIT resultChanged();
    Q_EMIT selectedFiguresChanged();
}

void CategoryItemsModel::itemSelectionChanged(int category, int item)
{
    if (category != m_category)
        return;
    // A negative item stands for the whole category. The size check keeps an empty list from
    // announcing a range with invalid indexes.
    if (item < 0) {
        if (m_order.size() > 0)
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
    } else if (const CategoryResult* r = result()) {
        // Found by its place in the order rather than a table kept for every item.
        if (const int row = m_order.rowOf(r->items, uint32_t(item)); row >= 0)
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
    // Sent even when the filter hides the item, since selectedCount and selectedSize do not look
    // at the filter.
    Q_EMIT selectedFiguresChanged();
}

void CategoryItemsModel::toggle(int row)
{
    const CategoryResult* r = result();
    const int item = itemIndex(row);
    if (r && item >= 0) {
        const CleanableItem copy = r->items[size_t(item)];  // the store may replace the result
        // No dataChanged here: the row is refreshed when the store's itemSelectionChanged arrives.
        m_store->toggleItem(copy);
    }
}

int CategoryItemsModel::itemIndex(int row) const
{
    const CategoryResult* r = result();
    // Between a new result in the store and the next relayout the order may name positions past
    // the end, hence the last test.
    if (!r || row < 0 || size_t(row) >= m_order.size() || m_order.position(size_t(row)) >= r->items.size())
        return -1;
    return int(m_order.position(size_t(row)));
}

int CategoryItemsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_order.size()); }

QVariant CategoryItemsModel::data(const QModelIndex& index, int role) const
{
    const int position = index.isValid() ? itemIndex(index.row()) : -1;
    if (position < 0)
        return {};
    // result() is not null here because itemIndex found a position, and so m_store is not null
    // either when SelectedRole uses it.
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
        // QDateTime turns the milliseconds into local time, so the short date below is the user's
        // local day.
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
    // Replaces the base class's names, so data() answers Qt::DisplayRole but QML has no name for
    // it.
    return {{NameRole, "name"},           {PathRole, "path"},
            {SizeRole, "size"},           {LastModifiedRole, "lastModified"},
            {SelectedRole, "isSelected"}, {ScannerDefaultRole, "scannerDefault"},
            {ItemIndexRole, "itemIndex"}, {SizeTextRole, "sizeText"},
            {DateTextRole, "dateText"},   {IconRole, "icon"}};
}

}  // namespace tidvex
