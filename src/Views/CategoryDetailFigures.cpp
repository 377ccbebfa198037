#include "CategoryDetailFigures.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <chrono>

#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "ViewModels/OrphanListViewModel.h"

namespace tidvex {

namespace {

QString text(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }
QString bytesText(int64_t bytes) { return QString::fromStdString(formatFileBytes(bytes)); }

bool validCategory(int category)
{
    return category > int(CleaningCategory::smartScan) && category <= int(CleaningCategory::dockerCache);
}

const CategoryResult* resultOf(AppState* store, int category)
{
    if (!store || !validCategory(category))
        return nullptr;
    const auto& results = store->categoryResults();
    auto it = results.find(CleaningCategory(category));
    return it == results.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<size_t> CategoryDetailFigures::visibleOrder(const std::vector<CleanableItem>& items, bool sortDescending,
                                                        const QString& searchText)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < items.size(); ++i)
        if (searchText.isEmpty() || text(items[i].name).contains(searchText, Qt::CaseInsensitive) ||
            text(items[i].path).contains(searchText, Qt::CaseInsensitive))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sortDescending ? items[a].size > items[b].size : items[a].size < items[b].size;
    });
    return order;
}

QString CategoryDetailFigures::fileIcon(const std::string& name, const std::string& path)
{
    const QString file = text(name);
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

QVariantList CategoryDetailFigures::rows(AppState* store, int category, bool sortDescending, const QString& searchText)
{
    const CategoryResult* result = resultOf(store, category);
    if (!result)
        return {};
    QVariantList rows;
    for (size_t i : visibleOrder(result->items, sortDescending, searchText)) {
        const CleanableItem& item = result->items[i];
        QString date;
        if (item.lastModified) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(item.lastModified->time_since_epoch());
            date = QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms.count()).date(), QLocale::ShortFormat);
        }
        rows << QVariantMap{{"row", int(i)},
                            {"name", text(item.name)},
                            {"path", text(item.path)},
                            {"size", double(item.size)},
                            {"sizeText", bytesText(item.size)},
                            {"dateText", date},
                            {"icon", fileIcon(item.name, item.path)},
                            {"selected", store->isItemSelected(item)}};
    }
    return rows;
}

bool CategoryDetailFigures::hasResult(AppState* store, int category) { return resultOf(store, category) != nullptr; }

int CategoryDetailFigures::itemCount(AppState* store, int category)
{
    const CategoryResult* result = resultOf(store, category);
    return result ? int(result->items.size()) : 0;
}

qint64 CategoryDetailFigures::totalSize(AppState* store, int category)
{
    const CategoryResult* result = resultOf(store, category);
    return result ? result->totalSize : 0;
}

void CategoryDetailFigures::toggleRow(AppState* store, int category, int row)
{
    const CategoryResult* result = resultOf(store, category);
    if (result && row >= 0 && size_t(row) < result->items.size()) {
        const CleanableItem item = result->items[size_t(row)];
        store->toggleItem(item);
    }
}

void CategoryDetailFigures::revealRow(AppState* store, int category, int row)
{
    const CategoryResult* result = resultOf(store, category);
    if (result && row >= 0 && size_t(row) < result->items.size() && !result->items[size_t(row)].path.empty())
        OrphanListViewModel::Desktop().showItem(result->items[size_t(row)].path);
}

QString CategoryDetailFigures::itemsAndSizeText(int itemCount, qint64 totalSize)
{
    return localizedFormat("%lld items \u00B7 %@", {qlonglong(itemCount), bytesText(totalSize)});
}

QString CategoryDetailFigures::heroButtonTitle(bool busy, bool hasResult)
{
    if (busy)
        return localized("Scanning\u2026");
    return hasResult ? localized("Rescan") : localized("Scan");
}

QString CategoryDetailFigures::selectedHeaderText(int selected, int all)
{
    return localizedFormat("%lld of %lld selected", {qlonglong(selected), qlonglong(all)});
}

QString CategoryDetailFigures::cleanItemsText(int selected)
{
    return localizedFormat("Clean %lld items", {qlonglong(selected)});
}

QString CategoryDetailFigures::cleanConfirmationTitle(qint64 selectedBytes)
{
    return localizedFormat("Clean %@?", {bytesText(selectedBytes)});
}

QString CategoryDetailFigures::sortTitle(bool sortDescending)
{
    return sortDescending ? localized("Largest First") : localized("Smallest First");
}

QString CategoryDetailFigures::sortHelp(bool sortDescending)
{
    return sortDescending ? localized("Sorted: Largest First") : localized("Sorted: Smallest First");
}

QString CategoryDetailFigures::categoryName(int category)
{
    return validCategory(category) || category == 0 ? localized(Category::rawValue(CleaningCategory(category)).c_str())
                                                    : QString();
}

QString CategoryDetailFigures::categoryDescription(int category)
{
    return validCategory(category) ? localized(Category::description(CleaningCategory(category)).c_str()) : QString();
}

QString CategoryDetailFigures::categoryIcon(int category)
{
    return validCategory(category) ? QString::fromStdString(Category::icon(CleaningCategory(category))) : QString();
}

QString CategoryDetailFigures::categoryColor(int category)
{
    return validCategory(category) ? QString::fromStdString(Category::color(CleaningCategory(category))) : QString();
}

}  // namespace tidvex
