/*
 * Turns the cleaning store's figures into ready-made texts, cards, ring segments and chart bars
 * for the dashboard screen. Data flows one way: a signal from the cleaning or uninstall store
 * calls refresh(), which reads the stores again, passes the numbers through the static functions
 * lower down and notifies for the cached values that differ. The scan's current category has its
 * own path through refreshActivityTexts(), so progress during a scan does not rebuild the cards.
 * The static functions hold no state of the object, and without an app state both paths fall back
 * to zeros and empty lists.
 */
#include "ViewModels/Cleaning/DashboardViewModel.h"

#include <algorithm>

#include "Logic/Utilities/Percent.h"
#include "ViewModels/FileBytesText.h"
#include "Platform/Localization.h"
#include "Platform/VolumeFigures.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

namespace {

// Stores `value` and notifies when it differs from what was there.
template <class T>
void update(T& field, T value, DashboardViewModel* owner, void (DashboardViewModel::*changed)())
{
    if (field == value)
        return;
    // The field is written before the signal goes out, because bindings read the getter again
    // while the signal is being delivered and would otherwise pick up the old value.
    field = std::move(value);
    Q_EMIT(owner->*changed)();
}

}  // namespace

DashboardViewModel::DashboardViewModel(QObject* parent)
    : QObject(parent), m_liveResults(new LiveResultsModel(this)), m_suggestions(new SuggestionsModel(this))
{
    // No app state is set yet, so these two calls fill the properties with the texts and cards for
    // zero figures. The screen then has complete values to bind to before the store arrives.
    refresh();
    refreshActivityTexts();
}

DashboardViewModel::~DashboardViewModel() = default;

void DashboardViewModel::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    // Drops the links to the previous store first. Left in place, its signals would go on
    // triggering refreshes here, and setting the same state again later would connect everything
    // twice.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_appState = appState;
    if (appState) {
        CleaningStore* cleaning = appState->cleaning();
        // The listed signals share one type, a CleaningStore signal without arguments, which lets
        // a single loop connect them. A signal with parameters, or one from another class, needs
        // its own connect() as below.
        for (auto signal : {&CleaningStore::diskInfoChanged, &CleaningStore::totalJunkSizeChanged,
                            &CleaningStore::categoryResultsChanged, &CleaningStore::hasFullDiskAccessChanged,
                            &CleaningStore::selectionChanged})
            m_connections.push_back(connect(cleaning, signal, this, &DashboardViewModel::refresh));
        m_connections.push_back(
            connect(appState->uninstall(), &UninstallStore::installedAppsChanged, this, &DashboardViewModel::refresh));
        m_connections.push_back(connect(cleaning->activity(), &ScanActivity::currentCategoryChanged, this,
                                        &DashboardViewModel::refreshActivityTexts));
    }
    // Runs for a null app state too, which returns the figures to their zero values instead of
    // leaving those of the former store on screen.
    refresh();
    refreshActivityTexts();
    Q_EMIT appStateChanged();
}

void DashboardViewModel::setDashboardWidth(double width)
{
    if (m_dashboardWidth == width)
        return;
    // compact() is computed from m_dashboardWidth, so the old answer has to be taken before the
    // width is overwritten. Going from 700 to 650 notifies both properties; going from 650 to 600
    // notifies the width alone.
    const bool wasCompact = compact();
    m_dashboardWidth = width;
    Q_EMIT dashboardWidthChanged();
    if (compact() != wasCompact)
        Q_EMIT compactChanged();
}

void DashboardViewModel::refresh()
{
    const CleaningStore* store = m_appState ? m_appState->cleaning() : nullptr;
    const DiskInfo disk = store ? store->diskInfo() : DiskInfo{};
    const qint64 junk = store ? store->totalJunkSize() : 0;
    const std::vector<CategoryTotal> results = store ? categoryTotals(*store) : std::vector<CategoryTotal>{};
    const int appCount = m_appState ? int(m_appState->uninstall()->installedApps().size()) : 0;
    const qint64 selected = store ? store->totalSelectedSize() : 0;

    // The disk texts share one signal: set them together, then notify once.
    const double fraction = heroUsedFraction(disk.usedSpace, disk.freeSpace);
    const QString freeOf = freeOfText(disk.totalSpace);
    const QString percentUsed = percentUsedText(disk.usedSpace, disk.freeSpace);
    const int usedPercent = int(diskUsedPercent(disk.usedSpace, disk.freeSpace));
    // The warning property derives from m_usedFraction and shares this signal as well. Comparing
    // doubles exactly is enough here, since the result merely decides whether to notify.
    if (fraction != m_usedFraction || freeOf != m_freeOfText || percentUsed != m_percentUsedText ||
        usedPercent != m_usedPercent) {
        m_usedFraction = fraction;
        m_freeOfText = freeOf;
        m_percentUsedText = percentUsed;
        m_usedPercent = usedPercent;
        Q_EMIT diskFiguresChanged();
    }
    update(m_statCards,
           statCards(disk.totalSpace, disk.usedSpace, disk.freeSpace, junk, int(results.size()), appCount,
                     disk.purgeableSpace),
           this, &DashboardViewModel::statCardsChanged);
    update(m_storageSegments,
           storageSegments(disk.totalSpace, disk.usedSpace, disk.freeSpace, disk.purgeableSpace, junk), this,
           &DashboardViewModel::storageSegmentsChanged);
    update(m_chartBars, chartBars(results), this, &DashboardViewModel::chartBarsChanged);
    m_liveResults->setResults(results);
    // Without a store, access counts as granted, so its absence is not presented as missing Full
    // Disk Access.
    m_suggestions->setSuggestions(SuggestionsModel::suggestions(results, !store || store->hasFullDiskAccess()));
    // Both titles are built from the same formatted size, so comparing one covers the other. A
    // selection change too small to alter the formatted size sends no signal.
    if (cleanButtonTitle(selected) != m_cleanButtonTitle) {
        m_cleanButtonTitle = cleanButtonTitle(selected);
        m_cleanConfirmationTitle = cleanConfirmationTitle(selected);
        Q_EMIT cleanTitlesChanged();
    }
}

void DashboardViewModel::refreshActivityTexts()
{
    const ScanActivity* activity = m_appState ? m_appState->cleaning()->activity() : nullptr;
    update(m_currentlyInText, currentlyInText(activity ? activity->currentCategory() : QString()), this,
           &DashboardViewModel::currentlyInTextChanged);
}

std::vector<CategoryTotal> DashboardViewModel::categoryTotals(const CleaningStore& store)
{
    // allResults' categories and totals, without copying their items.
    std::vector<CategoryTotal> totals;
    // Walks the scannable list rather than the map, which fixes the order that chartBars() keeps
    // for equal sizes. Categories without a result or with a total of 0 are left out, so the size
    // of this list is also the category count on the junk card.
    for (CleaningCategory category : Category::scannable()) {
        auto it = store.categoryResults().find(category);
        if (it != store.categoryResults().end() && it->second.totalSize > 0)
            totals.push_back({category, it->second.totalSize});
    }
    return totals;
}

void DashboardViewModel::requestCategory(int category)
{
    // The range is checked on the plain integer before the cast, as QML can pass any number. A
    // category whose value lies above dockerCache is refused until this bound is raised.
    if (m_appState && category > int(CleaningCategory::smartScan) && category <= int(CleaningCategory::dockerCache))
        m_appState->setRequestedSection(AppSection::cleaning(CleaningCategory(category)));
}

bool DashboardViewModel::isCompact(double width) { return width > 0 && width < compactBelowWidth; }

QString DashboardViewModel::freeOfText(qint64 total) { return format(Tidvex::tr("free of %@"), {fileBytesText(total)}); }

QString DashboardViewModel::percentUsedText(qint64 used, qint64 free)
{
    return format(Tidvex::tr("%lld%% used"), {qlonglong(diskUsedPercent(used, free))});
}

QString DashboardViewModel::freeSpaceDelta(qint64 total, qint64 used, qint64 free)
{
    return format(Tidvex::tr("of %@ \u00B7 %lld%% used"),
                  {fileBytesText(total), qlonglong(diskUsedPercent(used, free))});
}

double DashboardViewModel::heroUsedFraction(qint64 used, qint64 free) { return VolumeFigures::usedFraction(used, free); }

// The argument is a fraction, as warning() passes m_usedFraction: 0.86 warns, exactly 0.85 does
// not.
bool DashboardViewModel::heroWarns(double percentUsed) { return percentUsed > lowSpaceThreshold; }

double DashboardViewModel::statsUsedShare(qint64 used, qint64 free) { return VolumeFigures::usedFraction(used, free); }

QVariantList DashboardViewModel::statCards(qint64 total, qint64 used, qint64 free, qint64 totalJunk,
                                           int resultCount, int appCount, qint64 purgeable)
{
    static const QString dash = QStringLiteral("\u2014");
    // An invalid QVariant reaches QML as undefined, which lets the screen tell a missing value
    // from a real 0.
    const QVariant none;
    QVariantList cards;
    // Labels in these cards are source texts merely marked for translation, while the deltas are
    // already translated. Code that shows a label has to look it up itself.
    cards << QVariantMap{{"icon", "internaldrive.fill"},
                         {"tint", "blue"},
                         {"label", QT_TRANSLATE_NOOP("Tidvex", "Free Space")},
                         {"value", fileBytesText(free)},
                         {"delta", total >= 1 ? QVariant(freeSpaceDelta(total, used, free)) : none},
                         {"byteValue", double(free)}};
    // The value follows the junk total and the delta follows the number of results. With both at 0
    // the card shows a dash, "Run a scan" and no byteValue.
    cards << QVariantMap{
        {"icon", "trash.circle.fill"},
        {"tint", "orange"},
        {"label", QT_TRANSLATE_NOOP("Tidvex", "Junk Found")},
        {"value", totalJunk >= 1 ? fileBytesText(totalJunk) : dash},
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
                         {"value", purgeable >= 1 ? fileBytesText(purgeable) : dash},
                         {"delta", Tidvex::tr("Managed by macOS")},
                         {"byteValue", purgeable >= 1 ? QVariant(double(purgeable)) : none}};
    return cards;
}

QVariantList DashboardViewModel::storageSegments(qint64 total, qint64 used, qint64 free, qint64 purgeable,
                                                 qint64 totalJunk)
{
    // Blocks reserved for the system (f_bfree - f_bavail) are neither used nor free to the
    // user: a segment of their own, so the segments add up to the total shown inside.
    const int64_t reserved = std::max<int64_t>(total - std::max<int64_t>(used, 0) - std::max<int64_t>(free, 0), 0);
    const int64_t purge = std::max<int64_t>(purgeable, 0);
    // Junk is carved out of the used space, so it is capped there: with 5 bytes used and 8 of junk
    // found, the segment is 5.
    const int64_t junk = std::max<int64_t>(std::min<int64_t>(used, totalJunk), 0);
    // For a total of 100 with 60 used, 30 free, 10 purgeable and 20 of junk, the segments are used
    // 30, junk 20, purgeable 10, free 30 and reserved 10.
    const int64_t rest = used - junk - purge;
    QVariantList segments;
    auto add = [&](const char* id, int64_t amount, const char* tint, const char* label) {
        if (amount > 0)
            segments << QVariantMap{{"id", id},
                                    {"value", double(amount)},
                                    {"tint", tint},
                                    {"label", label},
                                    {"display", fileBytesText(amount)}};
    };
    add("used", rest, "blue", QT_TRANSLATE_NOOP("Tidvex", "Used"));
    add("junk", junk, "orange", QT_TRANSLATE_NOOP("Tidvex", "Junk"));
    add("purgeable", purge, "green", QT_TRANSLATE_NOOP("Tidvex", "Purgeable"));
    add("free", free, "free", QT_TRANSLATE_NOOP("Tidvex", "Free"));
    add("reserved", reserved, "gray", QT_TRANSLATE_NOOP("Tidvex", "Reserved for system"));
    return segments;
}

QVariantList DashboardViewModel::chartBars(const std::vector<CategoryTotal>& allResults)
{
    std::vector<CategoryTotal> kept;
    for (const auto& result : allResults)
        if (result.totalSize >= 1)
            kept.push_back(result);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CategoryTotal& a, const CategoryTotal& b) { return a.totalSize > b.totalSize; });
    // Cutting after the sort is what keeps the largest categories; cutting earlier would keep the
    // first ones in category order. Sizes 5, 0, 9, 5 become 9, 5, 5.
    if (kept.size() > size_t(maxChartBars))
        kept.resize(maxChartBars);
    QVariantList bars;
    // categoryIndex is the number requestCategory() accepts, so a bar can lead to its category's
    // screen.
    for (const CategoryTotal& result : kept)
        bars << QVariantMap{{"category", QString::fromStdString(Category::rawValue(result.category))},
                            {"categoryIndex", int(result.category)},
                            {"size", double(result.totalSize)}};
    return bars;
}

QPointF DashboardViewModel::burstOrigin(QPointF current, QSizeF dashboard, QRectF medalFrame)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative sizes,
    // before the divisions below.
    if (!(dashboard.width() > 0) || !(dashboard.height() > 0))
        return current;
    const QPointF centre = medalFrame.center();
    // The result is a share of the dashboard's size, not a position in points: a medal centred at
    // (400, 150) in an 800 by 600 dashboard gives (0.5, 0.25). Clamping keeps the origin inside
    // when the medal lies partly outside.
    return QPointF(std::clamp(centre.x() / dashboard.width(), 0.0, 1.0),
                   std::clamp(centre.y() / dashboard.height(), 0.0, 1.0));
}

bool DashboardViewModel::firesConfetti(bool nowCleaned, bool lastWasCleaned, qint64 freed)
{
    // Fires on the change into the cleaned phase, so a repeated evaluation within that phase stays
    // quiet, as does a clean that freed nothing.
    return nowCleaned && !lastWasCleaned && freed >= 1;
}

QString DashboardViewModel::cleanConfirmationTitle(qint64 selectedBytes)
{
    return format(Tidvex::tr("Clean %@?"), {fileBytesText(selectedBytes)});
}

QString DashboardViewModel::cleanButtonTitle(qint64 selectedBytes)
{
    return format(Tidvex::tr("Clean %@"), {fileBytesText(selectedBytes)});
}

QString DashboardViewModel::currentlyInText(const QString& category)
{
    // The named array owns the bytes that constData() points to, and must outlive the lookup
    // below. An empty category skips the lookup and leaves the place after the colon blank.
    const QByteArray key = category.toUtf8();
    return format(Tidvex::tr("Currently in: %@"), {category.isEmpty() ? QString() : localized(key.constData())});
}

}  // namespace tidvex
