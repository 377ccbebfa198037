// Builds a skewed folder tree for the Space Lens benchmark:
//   spacelens_tree_generator <folder> [--files N] [--folders N] [--sparse]
// Defaults: 320,000 files in 20,000 folders. With --sparse every file gets its length
// without data (no blocks written), which makes a million entries in seconds and next to no
// disk space; the scan does the same work per entry either way. About 85 % of both sit below one subfolder
// ("big"); the rest spread over 40 small top-level folders. Most files are small, a few
// are several megabytes; there are hard links, symbolic links (to files and to folders,
// some dangling) and ".app" folders. The same arguments always give the same tree.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

uint64_t state = 0x2545F4914F6CDD1DULL;
uint64_t next()
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

void makeDir(const std::string& path)
{
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

std::vector<char> block(1 << 20, 'x');

bool sparse = false;

void makeFile(const std::string& path, int64_t size)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    if (sparse) {
        if (::ftruncate(fd, off_t(size)) != 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
        size = 0;
    }
    while (size > 0) {
        const size_t chunk = size_t(std::min<int64_t>(size, int64_t(block.size())));
        if (::write(fd, block.data(), chunk) != ssize_t(chunk)) {
            std::perror(path.c_str());
            std::exit(1);
        }
        size -= int64_t(chunk);
    }
    ::close(fd);
}

int64_t fileSize()
{
    const uint64_t r = next() % 10000;
    if (r < 20)  // 0.2 %: 1.2 to 6 MB
        return int64_t(1'200'000 + next() % 4'800'000);
    if (r < 150)  // 1.3 %: 100 KB to 1.5 MB
        return int64_t(100'000 + next() % 1'400'000);
    if (r < 500)  // 3.5 %: empty
        return 0;
    return int64_t(next() % 6000);  // the rest: small
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [--files N] [--folders N] [--sparse]\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    long files = 320000, folders = 20000;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--sparse"))
            sparse = true;
        else if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            files = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--folders") && i + 1 < argc)
            folders = std::atol(argv[++i]);
    }
    makeDir(root);

    // Folders: a tree below "big" (85 %), the rest below 40 small top-level folders. Each new
    // folder goes under a random earlier folder of its part, which gives depth and fan-out.
    std::vector<std::string> all;
    const long bigFolders = folders * 85 / 100;
    std::vector<std::string> big{root + "/big"};
    makeDir(big[0]);
    for (long i = 1; i < bigFolders; ++i) {
        const std::string& parent = big[size_t(next() % big.size())];
        std::string name = (i % 97 == 0) ? "Tool" + std::to_string(i) + ".app" : "d" + std::to_string(i);
        if (i % 53 == 0)
            name = "." + name;  // hidden
        big.push_back(parent + "/" + name);
        makeDir(big.back());
    }
    std::vector<std::string> small;
    for (int t = 0; t < 40; ++t) {
        small.push_back(root + "/top" + std::to_string(t));
        makeDir(small.back());
    }
    for (long i = (long)small.size(); i < folders - bigFolders; ++i) {
        const std::string& parent = small[size_t(next() % small.size())];
        small.push_back(parent + "/s" + std::to_string(i));
        makeDir(small.back());
    }
    all = big;
    all.insert(all.end(), small.begin(), small.end());

    // Files: 85 % in the big part.
    std::vector<std::string> made;
    made.reserve(size_t(files));
    for (long i = 0; i < files; ++i) {
        const auto& part = (next() % 100 < 85) ? big : small;
        const std::string& folder = part[size_t(next() % part.size())];
        std::string path = folder + "/f" + std::to_string(i) + ((i % 7 == 0) ? ".dat" : "");
        makeFile(path, fileSize());
        made.push_back(std::move(path));
    }

    // Hard links (0.5 % of the files, some into other folders), symbolic links (0.5 %, to
    // files, to folders, up the tree and dangling).
    long links = 0, symlinks = 0;
    for (long i = 0; i < files / 200; ++i) {
        const std::string& target = made[size_t(next() % made.size())];
        const std::string& folder = all[size_t(next() % all.size())];
        std::string path = folder + "/hl" + std::to_string(i);
        if (::link(target.c_str(), path.c_str()) == 0)
            ++links;
    }
    for (long i = 0; i < files / 200; ++i) {
        const std::string& folder = all[size_t(next() % all.size())];
        std::string target;
        switch (i % 4) {
        case 0: target = made[size_t(next() % made.size())]; break;
        case 1: target = all[size_t(next() % all.size())]; break;
        case 2: target = ".."; break;
        default: target = "missing-" + std::to_string(i); break;
        }
        std::string path = folder + "/ln" + std::to_string(i);
        if (::symlink(target.c_str(), path.c_str()) == 0)
            ++symlinks;
    }
    std::printf("%s: %ld files, %zu folders (%zu below big), %ld hard links, %ld symbolic links\n", root.c_str(),
                files, all.size(), big.size(), links, symlinks);
    return 0;
}
