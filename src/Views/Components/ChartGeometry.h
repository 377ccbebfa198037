#pragma once

#include <cstdint>
#include <vector>

namespace tidvex::ChartGeometry {

// Storage donut: the arc of each segment, as fractions of a full turn from 12 o'clock.
// Every segment (the last too) loses `gap` at its clockwise end when there are two or more
// segments; a segment shorter than the gap collapses to nothing instead of running
// backwards. The total is held at 0.0001 at least, so an empty or all-zero list draws only
// the track.
struct Arc {
    double start = 0;
    double end = 0;
};
std::vector<Arc> donutArcs(const std::vector<double>& values, double gap);

// Health ring.
double clampFraction(double fraction);          // into 0...1 (NaN counts as 0)
bool ringWarns(double fraction, double stressThreshold);  // clamped fraction >= threshold
bool ringShowsEndDot(double sweep);              // sweep > 0.02
// Centre of the end dot before rotation: the middle of the stroke at 12 o'clock.
struct Point {
    double x = 0;
    double y = 0;
};
Point ringEndDotCentre(double width, double height, double lineWidth);

// Category bar chart.
double barScaleTop(const std::vector<int64_t>& sizes);  // max(floor(largest * 1.28), 1)
double barChartHeight(int barCount);                     // max(34 * count, 120)
// The row under a vertical position inside the plot area (rows share its height evenly);
// -1 outside.
int barRowAt(double yInPlot, double plotHeight, int barCount);

// Scanning gauge: the drawn arc is the progress held within 0.05...0.95.
double gaugeArcEnd(double progress);
// The heroes' progress bar: the fill is the clamped progress (NaN counts as 0) of `width`,
// at least 8 points.
double progressFillWidth(double progress, double width);

// The hero's storage bar: fractions of the bar and the junk capsule's place. The junk part
// sits at the end of the used part, but never starts left of the bar (junk larger than the
// used space) nor runs past its right end.
struct StorageBar {
    double usedFraction = 0;
    double junkFraction = 0;
    double usedWidth = 0;
    double junkWidth = 0;   // 0 when there is no junk
    double junkOffset = 0;
};
StorageBar storageBar(int64_t used, int64_t total, int64_t junk, double barWidth);

}  // namespace tidvex::ChartGeometry
