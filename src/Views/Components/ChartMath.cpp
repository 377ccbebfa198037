/*
 * Adapts the chart arithmetic and the number formatters to types QML can hold. Lists of QVariant
 * are unpacked into vectors, passed to ChartGeometry, and the results packed into maps, lists or
 * points. Byte counts that arrive as doubles pass through toBytes() before they reach a formatter
 * or the storage bar.
 */
#include "Views/Components/ChartMath.h"

#include <cmath>

#include "Logic/Utilities/Percent.h"
#include "Models/CleaningCategory.h"
#include "Platform/ByteCountFormatter.h"
#include "Views/Components/ChartGeometry.h"

namespace tidvex {
namespace {

// Converts a double to a whole byte count: 1.9 becomes 1, while NaN and negative values become 0.
int64_t toBytes(double value)
{
    if (std::isnan(value) || value <= 0)
        return 0;
    // Casting a double beyond the int64_t range is undefined, so large values, infinity included,
    // stop just under the limit of about 9.22e18.
    if (value >= 9.2e18)
        return static_cast<int64_t>(9.2e18);
    return static_cast<int64_t>(std::trunc(value));
}

}  // namespace

QVariantList ChartMath::donutArcs(const QVariantList& values, double gap)
{
    std::vector<double> v;
    for (const QVariant& x : values)
        v.push_back(x.toDouble());
    QVariantList out;
    // The map keys are what QML reads, so renaming one breaks its bindings without a compile
    // error.
    for (const auto& arc : ChartGeometry::donutArcs(v, gap))
        out.append(QVariantMap{{"start", arc.start}, {"end", arc.end}});
    return out;
}

double ChartMath::clampFraction(double fraction) { return ChartGeometry::clampFraction(fraction); }
bool ChartMath::ringWarns(double f, double t) { return ChartGeometry::ringWarns(f, t); }
bool ChartMath::ringShowsEndDot(double sweep) { return ChartGeometry::ringShowsEndDot(sweep); }

QPointF ChartMath::ringEndDotCentre(double width, double height, double lineWidth)
{
    const auto p = ChartGeometry::ringEndDotCentre(width, height, lineWidth);
    return {p.x, p.y};
}

double ChartMath::barScaleTop(const QVariantList& sizes)
{
    std::vector<int64_t> v;
    // An entry that can't be converted counts as 0, which can't raise the maximum that
    // barScaleTop() looks for.
    for (const QVariant& x : sizes)
        v.push_back(x.toLongLong());
    return ChartGeometry::barScaleTop(v);
}

double ChartMath::barChartHeight(int barCount) { return ChartGeometry::barChartHeight(barCount); }
int ChartMath::barRowAt(double y, double h, int n) { return ChartGeometry::barRowAt(y, h, n); }
double ChartMath::gaugeArcEnd(double progress) { return ChartGeometry::gaugeArcEnd(progress); }

double ChartMath::progressFillWidth(double progress, double width)
{
    return ChartGeometry::progressFillWidth(progress, width);
}

QVariantMap ChartMath::storageBar(double used, double total, double junk, double barWidth)
{
    // A total below one byte becomes 0 here, and the returned map then holds only zeros.
    const auto b = ChartGeometry::storageBar(toBytes(used), toBytes(total), toBytes(junk), barWidth);
    return {{"usedFraction", b.usedFraction},
            {"junkFraction", b.junkFraction},
            {"usedWidth", b.usedWidth},
            {"junkWidth", b.junkWidth},
            {"junkOffset", b.junkOffset}};
}

QString ChartMath::fileBytes(double bytes) { return QString::fromStdString(formatFileBytes(toBytes(bytes))); }
QString ChartMath::memoryBytes(double bytes)
{
    return QString::fromStdString(formatMemoryBytes(toBytes(bytes)));
}
// The namespace qualifier is needed: inside the class the bare name finds this member first, which
// would call itself.
double ChartMath::truncatedPercent(double f) { return double(tidvex::truncatedPercent(f)); }
double ChartMath::roundedPercent(double f) { return double(tidvex::roundedPercent(f)); }

QString ChartMath::categoryColorName(const QString& rawValue)
{
    // The lookup may find no category, so its result is tested before it is dereferenced; QML then
    // gets an empty string.
    const auto category = Category::fromRawValue(rawValue.toStdString());
    return category ? QString::fromStdString(Category::color(*category)) : QString();
}

QString ChartMath::categoryIcon(const QString& rawValue)
{
    const auto category = Category::fromRawValue(rawValue.toStdString());
    return category ? QString::fromStdString(Category::icon(*category)) : QString();
}

}  // namespace tidvex
