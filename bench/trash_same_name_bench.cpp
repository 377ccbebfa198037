// What moving many entries of one name to the Trash costs: `count` folders each holding a
// "report.pdf" are made under the build tree's bench data, then each entry is moved in turn
// into a fresh Trash there (Trash::moveToTrash, as a clean does). Prints the total wall and
// CPU time, the mean and the slowest move, the mean of the last tenth of the moves (a cost
// that grows with the Trash shows there) and how many moves failed.
//   trash_same_name_bench [count]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "Removal/Trash.h"

using namespace tidvex;
namespace fs = std::filesystem;

namespace {

double cpuSeconds()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const fs::path root = fs::path(TIDVEX_BENCH_DATA) / "trash-same-name";
    fs::remove_all(root);
    std::vector<std::string> items;
    items.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const fs::path folder = root / "items" / std::to_string(i);
        fs::create_directories(folder);
        std::ofstream(folder / "report.pdf") << i;
        items.push_back(fs::canonical(folder).string() + "/report.pdf");
    }
    const Trash::Owner owner{fs::canonical(root).string() + "/data", ::getuid()};

    using Clock = std::chrono::steady_clock;
    std::vector<double> moves;
    moves.reserve(items.size());
    int failures = 0;
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    for (const std::string& item : items) {
        const auto before = Clock::now();
        if (Trash::moveToTrash(item, owner))
            ++failures;
        moves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuBefore;

    const size_t tail = std::max<size_t>(1, moves.size() / 10);
    double tailSum = 0;
    for (size_t i = moves.size() - tail; i < moves.size(); ++i)
        tailSum += moves[i];
    std::printf("%d moves of report.pdf: %.2f s wall, %.2f s CPU; mean %.3f ms, last %zu mean %.3f ms, "
                "slowest %.3f ms; %d failed\n",
                count, wall, cpu, wall * 1000 / double(count), tail, tailSum / double(tail),
                *std::max_element(moves.begin(), moves.end()), failures);
    fs::remove_all(root);
    return failures ? 1 : 0;
}
