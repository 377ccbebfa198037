// The bubble layout on what the map asks of it: for folders of up to 1,000 children, the map
// packs the folder's first 24 children (largest first, as the scan orders them) and one
// "Other" bubble for the rest and the folded items; and bubble lists as they come, among them
// the pathological ones (an empty or one-byte first bubble beside huge ones). For each input
// it prints the median and the worst wall time of one pack over the runs and the worst CPU
// time of the packing thread, then the worst CPU time of all against the target of 2 ms (on a
// loaded machine the wall time also counts the time the thread waited for a processor).
//   bubble_layout_bench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <time.h>
#include <vector>

#include "ViewModels/SpaceLens/BubbleLayout.h"

using namespace tidvex;

namespace {

constexpr int64_t KB = 1'000, MB = 1'000 * KB, GB = 1'000 * MB, TB = 1'000 * GB;
constexpr size_t mapChildren = 24;  // bubbles of children on the map; the rest is "Other"
constexpr double targetMs = 2.0;

struct Case {
    std::string name;
    std::vector<int64_t> sizes;  // what pack() gets
};

uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t next()
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// The map's bubbles for a folder: its first 24 children in the folder's order and the rest,
// folded items included, as one remainder when above 0.
Case folder(std::string name, std::vector<int64_t> children, int64_t folded = 0, bool sortLargestFirst = true)
{
    if (sortLargestFirst)
        std::stable_sort(children.begin(), children.end(), std::greater<>());
    name += " (" + std::to_string(children.size()) + " children)";
    Case c{std::move(name), {}};
    int64_t rest = folded;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i < mapChildren)
            c.sizes.push_back(children[i]);
        else
            rest += children[i];
    }
    if (rest > 0)
        c.sizes.push_back(rest);
    return c;
}

std::vector<Case> cases()
{
    std::vector<Case> list;
    // Folders as the scan gives them, up to 1,000 children.
    for (size_t n : {size_t(1), size_t(2), size_t(25), size_t(100), size_t(1000)}) {
        std::vector<int64_t> equal(n, 7 * MB), harmonic, heavy, empty(n, 0), grown(n, 0);
        for (size_t i = 0; i < n; ++i) {
            harmonic.push_back(GB / int64_t(i + 1));
            const uint64_t r = next() % 1000;
            heavy.push_back(r < 5     ? int64_t(next() % (500 * GB))
                            : r < 100 ? int64_t(next() % GB)
                                      : int64_t(next() % MB));
        }
        grown.back() = 0;
        list.push_back(folder("equal", equal));
        list.push_back(folder("1/i GB", harmonic));
        list.push_back(folder("heavy-tailed", heavy));
        list.push_back(folder("all empty, 1 TB folded", empty, TB));
        list.push_back(folder("all empty, 3,000 x 1 MB folded", empty, 3000 * MB));
        list.push_back(folder("1/i GB, 40x the first folded", harmonic, 40 * GB));
        list.push_back(folder("one byte each, 9 EB folded", std::vector<int64_t>(n, 1), int64_t(9e18)));
        // A remainder thousands of times the first child: its search starts thousands of
        // candidates along the spiral, still among the summed angles.
        list.push_back(folder("1 MB each, 20 GB folded", std::vector<int64_t>(n, MB), 20 * GB));
    }
    // Bubble lists as they come: a first bubble that is empty or one byte beside huge ones
    // (a folder shown before its sizes were sorted, a remainder far above every child).
    {
        std::vector<int64_t> l(25, TB);
        l[0] = 0;
        list.push_back({"bubbles: empty first, 24 x 1 TB", l});
    }
    {
        std::vector<int64_t> l{0};
        for (int i = 1; i < 25; ++i)
            l.push_back(TB / i);
        list.push_back({"bubbles: empty first, 1 TB / i", l});
    }
    {
        std::vector<int64_t> l{1};
        for (int i = 1; i < 25; ++i)
            l.push_back(int64_t(9e18) / i);
        list.push_back({"bubbles: 1 byte first, 9 EB / i", l});
    }
    {
        std::vector<int64_t> l(24, 0);
        l.push_back(TB);
        list.push_back({"bubbles: 24 empty, 1 TB", l});
    }
    {
        std::vector<int64_t> l;
        for (int i = 24; i >= 1; --i)
            l.push_back(int64_t(i) * KB);
        l.push_back(10'000 * GB);
        list.push_back({"bubbles: 24 x 1..24 KB, 10 TB", l});
    }
    list.push_back({"bubbles: {1 byte, 1 TB, 1 TB, 1 TB}", {1, TB, TB, TB}});
    list.push_back({"bubbles: {0, 100 GB}", {0, 100 * GB}});
    list.push_back({"bubbles: {1 byte, 9 EB}", {1, int64_t(9e18)}});
    list.push_back({"bubbles: extreme values",
                    {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                     std::numeric_limits<int64_t>::max(), 0, -1, 1}});
    return list;
}

double threadCpuMs()
{
    struct timespec ts;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const QSizeF canvas(800, 560);
    std::printf("%-58s %7s %10s %10s %10s\n", "input (canvas 800 x 560)", "bubbles", "median ms", "worst ms",
                "worst CPU");
    double worstOfAll = 0;
    std::string worstName;
    for (const Case& c : cases()) {
        std::vector<double> times;
        double worstCpu = 0;
        size_t placed = 0;
        for (int r = 0; r < runs; ++r) {
            const double cpuStart = threadCpuMs();
            const auto start = std::chrono::steady_clock::now();
            const auto placements = BubbleLayout::pack(c.sizes, canvas, 10);
            const auto end = std::chrono::steady_clock::now();
            worstCpu = std::max(worstCpu, threadCpuMs() - cpuStart);
            placed = placements.size();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(times.begin(), times.end());
        if (worstCpu > worstOfAll) {
            worstOfAll = worstCpu;
            worstName = c.name;
        }
        std::printf("%-58s %7zu %10.3f %10.3f %10.3f%s\n", c.name.c_str(), c.sizes.size(), times[times.size() / 2],
                    times.back(), worstCpu, placed == c.sizes.size() ? "" : "  (placements missing)");
    }
    std::printf("worst pack %.3f ms of CPU, %s (target %.0f ms): %s\n", worstOfAll, worstName.c_str(), targetMs,
                worstOfAll <= targetMs ? "met" : "NOT met");
    return worstOfAll <= targetMs ? 0 : 1;
}
