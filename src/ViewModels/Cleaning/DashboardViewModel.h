#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ViewModels/Cleaning/CategoryTotal.h"
#include "ViewModels/Cleaning/LiveResultsModel.h"
#include "ViewModels/Cleaning/SuggestionsModel.h"

Q_MOC_INCLUDE("ViewModels/AppState.h")

namespace tidvex {

class AppState;
class CleaningStore;

// The dashboard's numbers and texts, kept here so that tests reach them and the QML only
// binds and lays out. Every property follows the store's signals and notifies when its
// value changes. The screen makes one and hands it the store and its measured width.
class DashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The dashboard's measured width; 0 before the first measurement.
    Q_PROPERTY(double dashboardWidth READ dashboardWidth WRITE setDashboardWidth NOTIFY dashboardWidthChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY compactChanged)
    // The volume in use as df gives it, and whether the hero warns of low space.
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY diskFiguresChanged)
    Q_PROPERTY(bool warning READ warning NOTIFY diskFiguresChanged)
    Q_PROPERTY(QString freeOfText READ freeOfText NOTIFY diskFiguresChanged)
    Q_PROPERTY(QString percentUsedText READ percentUsedText NOTIFY diskFiguresChanged)
    // The whole percentage in that text, for the ring's number, so the two agree.
    Q_PROPERTY(int usedPercent READ usedPercent NOTIFY diskFiguresChanged)
    // See statCards(), storageSegments() and chartBars() below.
    Q_PROPERTY(QVariantList statCards READ statCards NOTIFY statCardsChanged)
    Q_PROPERTY(QVariantList storageSegments READ storageSegments NOTIFY storageSegmentsChanged)
    Q_PROPERTY(QVariantList chartBars READ chartBars NOTIFY chartBarsChanged)
    Q_PROPERTY(tidvex::LiveResultsModel* liveResults READ liveResults CONSTANT)
    Q_PROPERTY(tidvex::SuggestionsModel* suggestions READ suggestions CONSTANT)
    Q_PROPERTY(QString cleanButtonTitle READ cleanButtonTitle NOTIFY cleanTitlesChanged)
    Q_PROPERTY(QString cleanConfirmationTitle READ cleanConfirmationTitle NOTIFY cleanTitlesChanged)
    Q_PROPERTY(QString currentlyInText READ currentlyInText NOTIFY currentlyInTextChanged)

public:
    static constexpr double compactBelowWidth = 660;
    static constexpr double lowSpaceThreshold = 0.85;
    static constexpr int maxChartBars = 8;

    explicit DashboardViewModel(QObject* parent = nullptr);
    ~DashboardViewModel() override;

    AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    double dashboardWidth() const { return m_dashboardWidth; }
    void setDashboardWidth(double width);

    bool compact() const { return isCompact(m_dashboardWidth); }
    double usedFraction() const { return m_usedFraction; }
    bool warning() const { return heroWarns(m_usedFraction); }
    QString freeOfText() const { return m_freeOfText; }
    QString percentUsedText() const { return m_percentUsedText; }
    int usedPercent() const { return m_usedPercent; }
    QVariantList statCards() const { return m_statCards; }
    QVariantList storageSegments() const { return m_storageSegments; }
    QVariantList chartBars() const { return m_chartBars; }
    LiveResultsModel* liveResults() const { return m_liveResults; }
    SuggestionsModel* suggestions() const { return m_suggestions; }
    QString cleanButtonTitle() const { return m_cleanButtonTitle; }
    QString cleanConfirmationTitle() const { return m_cleanConfirmationTitle; }
    QString currentlyInText() const { return m_currentlyInText; }

    // Asks the main window to open the screen of `category` (its index in CleaningCategory);
    // the Smart Scan, which is this screen, and unknown values are refused.
    Q_INVOKABLE void requestCategory(int category);
    // The confetti origin from the medal's frame in the dashboard's space; unchanged while
    // the dashboard has no size.
    Q_INVOKABLE static QPointF burstOrigin(QPointF current, QSizeF dashboard, QRectF medalFrame);
    // Whether entering `cleaned` now fires the confetti.
    Q_INVOKABLE static bool firesConfetti(bool nowCleaned, bool lastWasCleaned, qint64 freed);

    // ---- the rules behind the properties
    // Narrow layout: measured width above 0 and below 660 points.
    static bool isCompact(double width);
    static QString freeOfText(qint64 total);
    // The share in use, cut to a whole percentage (see diskUsedPercent).
    static QString percentUsedText(qint64 used, qint64 free);
    static QString freeSpaceDelta(qint64 total, qint64 used, qint64 free);
    // The share in use as df gives it, used / (used + free) (blocks reserved for the
    // superuser are in neither), 0 when both are 0; the hero's fraction, its warning and
    // the statistic cards' share.
    static double heroUsedFraction(qint64 used, qint64 free);
    static bool heroWarns(double percentUsed);
    static double statsUsedShare(qint64 used, qint64 free);
    // [{icon, tint, label, value, delta, byteValue}] with tint a palette name, and delta /
    // byteValue undefined when absent.
    static QVariantList statCards(qint64 total, qint64 used, qint64 free, qint64 totalJunk, int resultCount,
                                  int appCount, qint64 purgeable);
    // [{id, value, tint, label, display}] in the order used, junk, purgeable, free; a
    // segment whose amount is not positive is left out. tint "free" is the faint primary.
    static QVariantList storageSegments(qint64 total, qint64 used, qint64 free, qint64 purgeable, qint64 totalJunk);
    // [{category (raw value), categoryIndex, size}]: the results of at least 1 byte, largest
    // first (equal sizes keep category order), at most eight. A plain list, as the bar chart
    // takes it.
    static QVariantList chartBars(const std::vector<CategoryTotal>& allResults);
    static QString cleanConfirmationTitle(qint64 selectedBytes);
    static QString cleanButtonTitle(qint64 selectedBytes);
    static QString currentlyInText(const QString& category);
    // The store's allResults as totals, read in place.
    static std::vector<CategoryTotal> categoryTotals(const CleaningStore& store);

Q_SIGNALS:
    void appStateChanged();
    void dashboardWidthChanged();
    void compactChanged();
    void diskFiguresChanged();
    void statCardsChanged();
    void storageSegmentsChanged();
    void chartBarsChanged();
    void cleanTitlesChanged();
    void currentlyInTextChanged();

private:
    // Reads the store again; each property whose value changed notifies.
    void refresh();
    void refreshActivityTexts();

    QPointer<AppState> m_appState;
    std::vector<QMetaObject::Connection> m_connections;
    double m_dashboardWidth = 0;
    double m_usedFraction = 0;
    QString m_freeOfText;
    QString m_percentUsedText;
    int m_usedPercent = 0;
    QVariantList m_statCards;
    QVariantList m_storageSegments;
    QVariantList m_chartBars;
    LiveResultsModel* m_liveResults = nullptr;
    SuggestionsModel* m_suggestions = nullptr;
    QString m_cleanButtonTitle;
    QString m_cleanConfirmationTitle;
    QString m_currentlyInText;
};

}  // namespace tidvex
