#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <vector>

#include "Models/CategoryResult.h"
#include "ViewModels/AppState.h"

namespace tidvex {


// The dashboard's numbers and texts, computed here so that tests reach them and the QML
// only binds and lays out. Pure functions of their arguments; the store-taking forms read
// the store's current values, so bindings name the store's own properties as well.
class DashboardFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DashboardFigures(QObject* parent = nullptr) : QObject(parent) {}

    static constexpr double compactBelowWidth = 660;
    static constexpr double lowSpaceThreshold = 0.85;
    static constexpr int maxChartBars = 8;
    static constexpr int maxLiveRows = 8;

    // Narrow layout: measured width above 0 and below 660 points.
    Q_INVOKABLE static bool isCompact(double width);

    Q_INVOKABLE static QString freeOfText(qint64 total);
    Q_INVOKABLE static QString percentUsedText(double fraction);
    Q_INVOKABLE static QString freeSpaceDelta(qint64 total, double percentUsed);

    // The share in use as df gives it, used / (used + free) (blocks reserved for the
    // superuser are in neither), 0 when both are 0; the hero's fraction and its warning.
    Q_INVOKABLE static double heroUsedFraction(qint64 used, qint64 free);
    Q_INVOKABLE static bool heroWarns(double percentUsed);
    // The statistic cards' fraction: the same share.
    Q_INVOKABLE static double statsUsedShare(qint64 used, qint64 free);

    // [{icon, tint, label, value, delta, byteValue}] with tint a palette name, and delta /
    // byteValue undefined when absent.
    Q_INVOKABLE static QVariantList statCards(qint64 total, qint64 used, qint64 free, qint64 totalJunk,
                                              int resultCount, int appCount, qint64 purgeable);

    // [{id, value, tint, label, display}] in the order used, junk, purgeable, free; a
    // segment whose amount is not positive is left out. tint "free" is the faint primary.
    Q_INVOKABLE static QVariantList storageSegments(qint64 used, qint64 free, qint64 purgeable, qint64 totalJunk);

    // [{icon, tint, title, subtitle, pill}], pill "" when absent. tint is a colour name
    // for Theme.named or a palette name.
    static QVariantList suggestions(const std::vector<CategoryResult>& allResults, bool hasFullDiskAccess);
    Q_INVOKABLE static QVariantList suggestionsFor(tidvex::AppState* store);

    // [{category (raw value), categoryIndex, size}]: the results of at least 1 byte, largest
    // first (equal sizes keep category order), at most eight.
    static QVariantList chartBars(const std::vector<CategoryResult>& allResults);
    Q_INVOKABLE static QVariantList chartBarsFor(tidvex::AppState* store);

    // [{category (raw value), categoryIndex, icon, color, totalSize, display, last}] of the
    // first eight results, `last` true on the final row shown.
    static QVariantList liveRows(const std::vector<CategoryResult>& allResults);
    Q_INVOKABLE static QVariantList liveRowsFor(tidvex::AppState* store);

    // The confetti origin from the medal's frame in the dashboard's space; unchanged while
    // the dashboard has no size.
    Q_INVOKABLE static QPointF burstOrigin(QPointF current, QSizeF dashboard, QRectF medalFrame);
    // Whether entering `cleaned` now fires the confetti.
    Q_INVOKABLE static bool firesConfetti(bool nowCleaned, bool lastWasCleaned, qint64 freed);

    Q_INVOKABLE static QString cleanConfirmationTitle(qint64 selectedBytes);
    Q_INVOKABLE static QString cleanButtonTitle(qint64 selectedBytes);
    Q_INVOKABLE static QString itemsCountText(int count);
    Q_INVOKABLE static QString currentlyInText(const QString& category);
    Q_INVOKABLE static QString percentCompleteText(double progress);
    Q_INVOKABLE static QString categoryName(const QString& rawValue);
    // Asks the main window to open the screen of `category` (its index in CleaningCategory).
    Q_INVOKABLE static void requestCategory(tidvex::AppState* store, int category);
    // Width of a progress fill: the clamped fraction of `width`, at least 8 points.
    Q_INVOKABLE static double progressFillWidth(double progress, double width);
};

}  // namespace tidvex
