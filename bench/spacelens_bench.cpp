// Drives the Space Lens engine over one folder, as the view model does (minimum node size
// 1 MiB, a progress callback), and prints what it measured:
//   spacelens_bench <folder> [--threads N] [--repeat N] [--quiet]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SpaceLens/SpaceLensEngine.h"

using namespace tidvex;

namespace {
// Resident memory now, in KB, counted page by page (smaps_rollup); the kernel's running
// counters behind VmHWM and getrusage are approximate for a process with several threads.
long residentKilobytes()
{
    std::FILE* file = std::fopen("/proc/self/smaps_rollup", "r");
    if (!file)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "Rss:", 4) == 0) {
            kb = std::strtol(line + 4, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return kb;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [--threads N] [--repeat N] [--quiet]\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    int threads = 0;
    int repeat = 1;
    bool quiet = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quiet"))
            quiet = true;
    }

    SpaceLensEngine engine;
    engine.setThreadCount(threads);
    for (int r = 0; r < repeat; ++r) {
        int reports = 0;
        int items = 0;
        const auto start = std::chrono::steady_clock::now();
        auto tree = engine.scan(root, 1 << 20, [&](const SpaceLensEngine::Progress& p) {
            ++reports;
            items = p.itemCount;
        });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!tree) {
            std::fprintf(stderr, "scan cancelled\n");
            return 1;
        }
        if (!quiet) {
            const SpaceLensTree::Usage usage = tree->tree()->usage();
            const uint64_t stored = usage.recordBytes + usage.childListBytes + usage.nameBytes;
            std::printf("%s: %lld bytes, %llu nodes, %d progress reports (last at %d items), %.3f s\n",
                        tree->url().c_str(), static_cast<long long>(tree->size()),
                        static_cast<unsigned long long>(usage.nodes), reports, items, seconds);
            std::printf("tree store: %llu B records + %llu B child lists + %llu B names = %.1f B per node; "
                        "resident with the tree %ld KB\n",
                        static_cast<unsigned long long>(usage.recordBytes),
                        static_cast<unsigned long long>(usage.childListBytes),
                        static_cast<unsigned long long>(usage.nameBytes),
                        usage.nodes ? double(stored) / double(usage.nodes) : 0.0, residentKilobytes());
        }
    }
    return 0;
}
