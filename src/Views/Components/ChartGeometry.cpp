/*
 * Turns chart values into fractions, lengths and positions, without drawing anything or keeping
 * state between calls. The functions are plain arithmetic on their arguments, and much of the code
 * guards against division by zero, NaN and lengths out of range.
 */
#include "Views/Components/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace tidvex::ChartGeometry {

std::vector<Arc> donutArcs(const std::vector<double>& values, double gap)
{
    const double g = values.size() >= 2 ? gap : 0.0;
    double total = 0;
    for (double v : values)
        total += v;
    total = std::max(total, 0.0001);
    std::vector<Arc> arcs;
    arcs.reserve(values.size());
    double start = 0;
    for (double v : values) {
        const double fraction = v / total;
        // `start` advances by the full fraction, so the gap shortens this arc without moving the
        // next. Values 3 and 1 with a gap of 0.02 give 0 to 0.73 and 0.75 to 0.98.
        arcs.push_back({start, std::max(start, start + fraction - g)});
        start += fraction;
    }
    return arcs;
}

double clampFraction(double fraction)
{
    // std::clamp would hand NaN back, since its comparisons with NaN are false.
    if (std::isnan(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

bool ringWarns(double fraction, double stressThreshold)
{
    return clampFraction(fraction) >= stressThreshold;
}

bool ringShowsEndDot(double sweep)
{
    return sweep > 0.02;
}

Point ringEndDotCentre(double width, double height, double lineWidth)
{
    return {width / 2, height / 2 - (std::min(width, height) - lineWidth) / 2};
}

double barScaleTop(const std::vector<int64_t>& sizes)
{
    int64_t largest = 0;
    for (int64_t s : sizes)
        largest = std::max(largest, s);
    // Leaves headroom above the longest bar: 100 gives 128. The floor of 1 on the next line keeps
    // the scale usable as a divisor when there are no sizes.
    const double top = std::floor(static_cast<double>(largest) * 1.28);
    return std::max(top, 1.0);
}

double barChartHeight(int barCount)
{
    return std::max(34.0 * std::max(barCount, 0), 120.0);
}

int barRowAt(double yInPlot, double plotHeight, int barCount)
{
    if (barCount <= 0 || plotHeight <= 0 || yInPlot < 0 || yInPlot >= plotHeight)
        return -1;
    const int row = static_cast<int>(yInPlot / (plotHeight / barCount));
    // Guards against the division rounding up to barCount just inside the lower edge.
    return std::min(row, barCount - 1);
}

double gaugeArcEnd(double progress)
{
    if (std::isnan(progress))
        return 0.05;
    return std::clamp(progress, 0.05, 0.95);
}

double progressFillWidth(double progress, double width)
{
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return std::max(p * std::max(width, 0.0), 8.0);
}

StorageBar storageBar(int64_t used, int64_t total, int64_t junk, double barWidth)
{
    StorageBar bar;
    const double width = std::max(barWidth, 0.0);
    if (total < 1)
        return bar;
    bar.usedFraction = static_cast<double>(used) / static_cast<double>(total);
    bar.junkFraction = std::min(static_cast<double>(junk) / static_cast<double>(total), 0.4);
    bar.usedWidth = width * std::clamp(bar.usedFraction, 0.0, 1.0);
    if (bar.junkFraction > 0) {
        bar.junkWidth = std::min(std::max(width * bar.junkFraction, 8.0), width);
        // The junk part ends where the used part ends: 60 used and 10 junk of 100 on a 200 wide
        // bar give an offset of 100 and a width of 20, ending at the used width of 120.
        const double offset = (bar.usedFraction - bar.junkFraction) * width;
        bar.junkOffset = std::clamp(offset, 0.0, std::max(width - bar.junkWidth, 0.0));
    }
    return bar;
}

}  // namespace tidvex::ChartGeometry
