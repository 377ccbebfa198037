/*
 * Formats byte counts, fractions and scan results into the texts, row lists and geometry that QML
 * binds to. The list builders take a vector of results, and their "For" forms fetch that vector
 * from the cleaning store, giving an empty list for a null store. Rows are QVariantMaps, so the
 * key strings used here are a contract with whatever reads them. One method acts on the app
 * instead of describing it: requestCategory writes a requested section into the AppState, which
 * MainWindowController navigates to and then clears.
 */
#include "DashboardFigures.h"

#include <algorithm>
#include <cmath>

#include "Logic/Utilities/Percent.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "Platform/VolumeFigures.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"

namespace tidvex {

namespace {

QString bytesText(int64_t bytes) { return QString::fromStdString(formatFileBytes(bytes)); }

// The raw value doubles as the translation key, so changing a category's raw value also changes
// which translation is found.
QString displayName(CleaningCategory c) { return localized(Category::rawValue(c).c_str()); }

}  // namespace

// A width of 0, as before the first layout, counts as not compact. The upper bound is exclusive:
// 659.5 is compact, 660 is not.
bool DashboardFigures::isCompact(double width) { return width > 0 && width < compactBelowWidth; }

QString DashboardFigures::freeOfText(qint64 total) { return format(Tidvex::tr("free of %@"), {bytesText(total)}); }

QString DashboardFigures::percentUsedText(double fraction)
{
    return format(Tidvex::tr("%lld%% used"), {qlonglong(truncatedPercent(fraction))});
}

QString DashboardFigures::freeSpaceDelta(qint64 total, double percentUsed)
{
    return format(Tidvex::tr("of %@ \u00B7 %lld%% used"), {bytesText(total), qlonglong(truncatedPercent(percentUsed))});
}

double DashboardFigures::heroUsedFraction(qint64 used, qint64 free) { return VolumeFigures::usedFraction(used, free); }

// Strictly above the threshold: exactly 0.85 does not warn.
bool DashboardFigures::heroWarns(double percentUsed) { return percentUsed > lowSpaceThreshold; }

// Goes through the same VolumeFigures call as heroUsedFraction, so the cards and the hero cannot
// show different shares for the same volume.
double DashboardFigures::statsUsedShare(qint64 used, qint64 free) { return VolumeFigures::usedFraction(used, free); }

// Builds the four cards in a fixed order. Labels are only marked for extraction and stay source
// text, so the reader of "label" has to translate them, while the deltas are translated here. An
// invalid QVariant reaches QML as undefined, which marks a delta or byteValue as absent.
QVariantList DashboardFigures::statCards(qint64 total, qint64 used, qint64 free, qint64 totalJunk, int resultCount,
                                         int appCount, qint64 purgeable)
{
    static const QString dash = QStringLiteral("\u2014");
    const QVariant none;
    QVariantList cards;
    // The free amount is shown even when it is 0. The percentage comes from used and free, not
    // from total, which appears only in the "of" text and decides whether there is a delta at all.
    cards << QVariantMap{{"icon", "internaldrive.fill"},
                         {"tint", "blue"},
                         {"label", QT_TRANSLATE_NOOP("Tidvex", "Free Space")},
                         {"value", bytesText(free)},
                         {"delta", total >= 1 ? QVariant(freeSpaceDelta(total, statsUsedShare(used, free))) : none},
                         {"byteValue", double(free)}};
    // The amount and the category count are judged separately: with 0 bytes in 3 results the card
    // shows the dash and still says "across 3 categories". "Run a scan" appears only when there
    // are no results.
    cards << QVariantMap{
        {"icon", "trash.circle.fill"},
        {"tint", "orange"},
        {"label", QT_TRANSLATE_NOOP("Tidvex", "Junk Found")},
        {"value", totalJunk >= 1 ? bytesText(totalJunk) : dash},
        {"delta", resultCount > 0 ? format(Tidvex::tr("across %lld categories", nullptr, pluralCount(resultCount)), {qlonglong(resultCount)})
                                  : Tidvex::tr("Run a scan")},
        {"byteValue", totalJunk >= 1 ? QVariant(double(totalJunk)) : none}};
    cards << QVariantMap{{"icon", "square.grid.2x2.fill"},
                         {"tint", "purple"},
                         {"label", QT_TRANSLATE_NOOP("Tidvex", "Apps")},
                         {"value", QString::number(appCount)},
                         {"delta", Tidvex::tr("installed")},
                         {"byteValue", none}};
    cards << QVariantMap{{"icon", "memorychip.fill"},
                         {"tint", "green"},
                         {"label", QT_TRANSLATE_NOOP("Tidvex", "Purgeable")},
                         {"value", purgeable >= 1 ? bytesText(purgeable) : dash},
                         {"delta", Tidvex::tr("Managed by macOS")},
                         {"byteValue", purgeable >= 1 ? QVariant(double(purgeable)) : none}};
    return cards;
}

// Treats junk and purgeable space as parts of the used amount and splits them out of it. With used
// 100, free 50, purgeable 20 and junk 30 the segments are 50, 30, 20 and 50, which add up to used
// plus free.
QVariantList DashboardFigures::storageSegments(qint64 used, qint64 free, qint64 purgeable, qint64 totalJunk)
{
    const int64_t purge = std::max<int64_t>(purgeable, 0);
    // Junk is capped at the used amount, since the scan and the volume figures are separate
    // measurements, and the outer max turns a negative input into 0. The explicit int64_t gives
    // std::min one argument type even where qint64 is a different type.
    const int64_t junk = std::max<int64_t>(std::min<int64_t>(used, totalJunk), 0);
    // Can be zero or negative when junk and purgeable together reach the used amount; add then
    // leaves the segment out.
    const int64_t rest = used - junk - purge;
    QVariantList segments;
    auto add = [&](const char* id, int64_t amount, const char* tint, const char* label) {
        if (amount > 0)
            segments << QVariantMap{{"id", id},
                                    {"value", double(amount)},
                                    {"tint", tint},
                                    {"label", label},
                                    {"display", bytesText(amount)}};
    };
    add("used", rest, "blue", QT_TRANSLATE_NOOP("Tidvex", "Used"));
    add("junk", junk, "orange", QT_TRANSLATE_NOOP("Tidvex", "Junk"));
    add("purgeable", purge, "green", QT_TRANSLATE_NOOP("Tidvex", "Purgeable"));
    add("free", free, "free", QT_TRANSLATE_NOOP("Tidvex", "Free"));
    return segments;
}

// Gives at most two rows: the largest category if it holds any bytes, then the access hint. The
// hint does not depend on the results, so it also shows before the first scan.
QVariantList DashboardFigures::suggestions(const std::vector<CategoryResult>& allResults, bool hasFullDiskAccess)
{
    QVariantList rows;
    if (!allResults.empty()) {
        // The first of the largest wins, so equal sizes keep the category order.
        const CategoryResult* largest = &allResults.front();
        // The strict comparison keeps the earlier of two equals: sizes 5, 9, 9 pick the second
        // result.
        for (const auto& result : allResults)
            if (result.totalSize > largest->totalSize)
                largest = &result;
        if (largest->totalSize > 0) {
            const QString size = bytesText(largest->totalSize);
            rows << QVariantMap{{"icon", QString::fromStdString(Category::icon(largest->category))},
                                {"tint", QString::fromStdString(Category::color(largest->category))},
                                {"title", format(Tidvex::tr("%@ is using %@"), {displayName(largest->category), size})},
                                {"subtitle", localized(Category::description(largest->category).c_str())},
                                {"pill", size}};
        }
    }
    if (!hasFullDiskAccess)
        rows << QVariantMap{{"icon", "lock.shield.fill"},
                            {"tint", "orange"},
                            {"title", Tidvex::tr("Grant Full Disk Access for full results")},
                            {"subtitle", Tidvex::tr("Without it, most caches and uninstall flows fail.")},
                            {"pill", QStringLiteral("Action")}};  // a status chip shows its text as written
    return rows;
}

QVariantList DashboardFigures::suggestionsFor(AppState* store)
{
    return store ? suggestions(store->cleaning()->allResults(), store->cleaning()->hasFullDiskAccess()) : QVariantList();
}

// Sorts pointers into allResults rather than copies of the results; they are used only within this
// call, while the vector is unchanged.
QVariantList DashboardFigures::chartBars(const std::vector<CategoryResult>& allResults)
{
    std::vector<const CategoryResult*> kept;
    for (const auto& result : allResults)
        if (result.totalSize >= 1)
            kept.push_back(&result);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CategoryResult* a, const CategoryResult* b) { return a->totalSize > b->totalSize; });
    // The cut comes after the sort, so the smallest categories are the ones dropped.
    if (kept.size() > size_t(maxChartBars))
        kept.resize(maxChartBars);
    QVariantList bars;
    for (const CategoryResult* result : kept)
        bars << QVariantMap{{"category", QString::fromStdString(Category::rawValue(result->category))},
                            {"categoryIndex", int(result->category)},
                            {"size", double(result->totalSize)}};
    return bars;
}

QVariantList DashboardFigures::chartBarsFor(AppState* store)
{
    return store ? chartBars(store->cleaning()->allResults()) : QVariantList();
}

// Keeps the given order and does not filter, unlike chartBars, so a result of 0 bytes still gets a
// row.
QVariantList DashboardFigures::liveRows(const std::vector<CategoryResult>& allResults)
{
    // "last" is measured against this capped count, not the full list: with 11 results, the row at
    // index 7 is the last one.
    const size_t shown = std::min(allResults.size(), size_t(maxLiveRows));
    QVariantList rows;
    for (size_t i = 0; i < shown; ++i) {
        const CategoryResult& result = allResults[i];
        rows << QVariantMap{{"category", QString::fromStdString(Category::rawValue(result.category))},
                            {"categoryIndex", int(result.category)},
                            {"icon", QString::fromStdString(Category::icon(result.category))},
                            {"color", QString::fromStdString(Category::color(result.category))},
                            {"totalSize", double(result.totalSize)},
                            {"display", bytesText(result.totalSize)},
                            {"last", i + 1 == shown}};
    }
    return rows;
}

QVariantList DashboardFigures::liveRowsFor(AppState* store)
{
    return store ? liveRows(store->cleaning()->allResults()) : QVariantList();
}

// The result is a fraction of the dashboard's size, not a point in pixels: a medal centred at
// (300, 150) in a 600 by 400 dashboard gives (0.5, 0.375). A centre outside the dashboard is
// clamped to its edge.
QPointF DashboardFigures::burstOrigin(QPointF current, QSizeF dashboard, QRectF medalFrame)
{
    // Written as negated comparisons so that a NaN size is caught along with zero and negative
    // ones, before the division below.
    if (!(dashboard.width() > 0) || !(dashboard.height() > 0))
        return current;
    const QPointF centre = medalFrame.center();
    return QPointF(std::clamp(centre.x() / dashboard.width(), 0.0, 1.0),
                   std::clamp(centre.y() / dashboard.height(), 0.0, 1.0));
}

// True only on the step into the cleaned state, so the caller has to remember the previous state.
// A clean that freed nothing does not fire.
bool DashboardFigures::firesConfetti(bool nowCleaned, bool lastWasCleaned, qint64 freed)
{
    return nowCleaned && !lastWasCleaned && freed >= 1;
}

QString DashboardFigures::cleanConfirmationTitle(qint64 selectedBytes)
{
    return format(Tidvex::tr("Clean %@?"), {bytesText(selectedBytes)});
}

QString DashboardFigures::cleanButtonTitle(qint64 selectedBytes)
{
    return format(Tidvex::tr("Clean %@"), {bytesText(selectedBytes)});
}

// The count given to tr only selects the plural form; the number itself is put in by format,
// because Qt replaces %n and leaves %lld alone.
QString DashboardFigures::itemsCountText(int count) { return format(Tidvex::tr("%lld items", nullptr, pluralCount(count)), {qlonglong(count)}); }

QString DashboardFigures::currentlyInText(const QString& category)
{
    const QByteArray key = category.toUtf8();
    // An empty category skips the lookup and leaves the placeholder blank.
    return format(Tidvex::tr("Currently in: %@"), {category.isEmpty() ? QString() : localized(key.constData())});
}

QString DashboardFigures::percentCompleteText(double progress)
{
    return format(Tidvex::tr("%lld%% complete"), {qlonglong(truncatedPercent(progress))});
}

QString DashboardFigures::categoryName(const QString& rawValue)
{
    const QByteArray key = rawValue.toUtf8();
    return localized(key.constData());
}

// The index arrives from QML as a plain int, so it is range checked before the cast. The check
// relies on smartScan coming before the accepted categories and dockerCache being the last; a
// category added after dockerCache would be ignored until the bound moves.
void DashboardFigures::requestCategory(AppState* store, int category)
{
    if (store && category > int(CleaningCategory::smartScan) && category <= int(CleaningCategory::dockerCache))
        store->setRequestedSection(AppSection::cleaning(CleaningCategory(category)));
}

double DashboardFigures::progressFillWidth(double progress, double width)
{
    // std::clamp lets NaN through, so a non-finite progress, such as 0 divided by 0, is turned
    // into 0 first.
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    // Half of 200 gives 100, while 0.01 of 200 would be 2 and is raised to 8. The minimum also
    // applies when width is 0.
    return std::max(p * std::max(width, 0.0), 8.0);
}

}  // namespace tidvex
