// The bubble layout on the inputs that used to freeze the window (a tiny or empty largest
// child beside a large "Other") and on ordinary folders: the median time of one pack of
// each, against the target of 10 ms for one layout.
//   bubble_layout_bench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ViewModels/SpaceLens/BubbleLayout.h"

using namespace tidvex;

namespace {

struct Case {
    std::string name;
    std::vector<int64_t> sizes;
};

std::vector<Case> cases()
{
    constexpr int64_t MB = 1'000'000, GB = 1'000 * MB;
    std::vector<Case> list;
    list.push_back({"{0, 1 GB}", {0, GB}});
    list.push_back({"{0, 100 GB}", {0, 100 * GB}});
    // A folder of 3,000 one-megabyte files (folded) and one empty subfolder.
    list.push_back({"empty folder + 3,000 x 1 MB folded", {0, 3000 * MB}});
    list.push_back({"{1 byte, 9 EB}", {1, int64_t(9e18)}});
    {
        Case c{"24 empty children + 1 TB", std::vector<int64_t>(24, 0)};
        c.sizes.push_back(1000 * GB);
        list.push_back(c);
    }
    list.push_back({"{1 byte, 1 TB, 1 TB, 1 TB}", {1, 1000 * GB, 1000 * GB, 1000 * GB}});
    {
        Case c{"24 children 1 KB..24 KB + 10 TB", {}};
        for (int i = 24; i >= 1; --i)
            c.sizes.push_back(int64_t(i) * 1000);
        c.sizes.push_back(10'000 * GB);
        list.push_back(c);
    }
    {
        Case c{"ordinary: 24 children 1/i GB + 5 GB", {}};
        for (int i = 1; i <= 24; ++i)
            c.sizes.push_back(GB / i);
        c.sizes.push_back(5 * GB);
        list.push_back(c);
    }
    {
        Case c{"ordinary: 25 equal", std::vector<int64_t>(25, 7 * MB)};
        list.push_back(c);
    }
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const QSizeF canvas(800, 560);
    std::printf("%-40s %12s %12s\n", "input (canvas 800 x 560)", "median ms", "worst ms");
    double worstOfAll = 0;
    for (const Case& c : cases()) {
        std::vector<double> times;
        size_t placed = 0;
        for (int r = 0; r < runs; ++r) {
            const auto start = std::chrono::steady_clock::now();
            const auto placements = BubbleLayout::pack(c.sizes, canvas, 10);
            const auto end = std::chrono::steady_clock::now();
            placed = placements.size();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(times.begin(), times.end());
        worstOfAll = std::max(worstOfAll, times.back());
        std::printf("%-40s %12.3f %12.3f%s\n", c.name.c_str(), times[times.size() / 2], times.back(),
                    placed == c.sizes.size() ? "" : "  (placements missing)");
    }
    std::printf("worst pack %.3f ms (target 10 ms): %s\n", worstOfAll, worstOfAll < 10 ? "met" : "NOT met");
    return 0;
}
