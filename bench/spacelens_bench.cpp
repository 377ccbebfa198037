// Drives the Space Lens engine over one folder, as the view model does (minimum node size
// 1 MiB, a progress callback), and prints what it measured:
//   spacelens_bench <folder> [--threads N] [--repeat N] [--quiet]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Services/SpaceLensEngine.h"

using namespace tidvex;

namespace {
size_t countNodes(const SpaceLensNode& node)
{
    size_t n = 1;
    for (const auto& child : node.children)
        n += countNodes(*child);
    return n;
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
        if (!quiet)
            std::printf("%s: %lld bytes, %zu nodes, %d progress reports (last at %d items), %.3f s\n",
                        tree->url.c_str(), static_cast<long long>(tree->size), countNodes(*tree), reports, items,
                        seconds);
    }
    return 0;
}
