// What one Info.plist costs the application listing: a bundle is built around each
// document and read as the lister reads it (AppInfoFetcher::fetchApp), the median of many
// rounds printed in milliseconds. The costly document is a 4 KB binary property list whose
// shared references expand to 999,001 objects; the others are a real bundle's and the
// largest the bundle bounds still let through, and three shapes that cost a reader more
// than one pass over their bytes.
//   plist_bench [rounds] [--unbounded]
// --unbounded also times the costly document under the general bounds (seconds).
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "HostilePlists.h"
#include "Logic/Scanning/AppInfoFetcher.h"
#include "Platform/PropertyList.h"

using namespace tidvex;

namespace {

std::string realInfoPlist()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>CFBundleIdentifier</key>\n\t<string>com.example.editor</string>\n"
                       "\t<key>CFBundleName</key>\n\t<string>Editor</string>\n"
                       "\t<key>CFBundleDocumentTypes</key>\n\t<array>\n";
    // A large real one: a few hundred document types with their extensions.
    for (int i = 0; i < 300; ++i)
        text += "\t\t<dict><key>CFBundleTypeName</key><string>Type " + std::to_string(i) +
                "</string><key>CFBundleTypeExtensions</key><array><string>x" + std::to_string(i) +
                "</string></array><key>LSHandlerRank</key><string>Alternate</string></dict>\n";
    return text + "\t</array>\n</dict>\n</plist>\n";
}

// Just under the bundle bound's object count, as XML.
std::string largestAcceptedXml()
{
    const uint64_t objects = plist::bundleMetadataLimits().maxObjects - 2;
    std::string text = "<plist version=\"1.0\"><array>";
    for (uint64_t i = 0; i < objects; ++i)
        text += "<string>abcdefghijklmnopqrstuvwxyz</string>";
    return text + "</array></plist>";
}

double medianMs(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 21;
    bool unbounded = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unbounded") == 0)
            unbounded = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"real Info.plist (300 document types, XML)", realInfoPlist()},
        {"costly: 4 KB binary, 999,001 objects expanded", test::sharedReferencesPlist(999)},
        {"largest accepted binary (9,901 objects expanded)", test::sharedReferencesPlist(99)},
        {"largest accepted XML (9,998 objects)", largestAcceptedXml()},
        {"one array of 9,900 strings (binary)", test::flatBinaryArrayPlist(9'900)},
        {"<plist> tag with 340,000 attributes (XML)", test::attributeFloodPlist(340'000)},
        {"one string at 9,999 offsets (binary)", test::repeatedOffsetPlist(9'999, 1'028'000)},
        {"one 1 KB string shared 9,999 times (binary)", test::sharedStringPlist(9'999, 1000)},
    };
    std::printf("%-52s %10s %14s\n", "Info.plist", "bytes", "median ms");
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string bundle = root + "/B" + std::to_string(i) + ".app";
        std::filesystem::create_directories(bundle + "/Contents");
        std::ofstream(bundle + "/Contents/Info.plist", std::ios::binary) << cases[i].bytes;
        const double ms = medianMs(rounds, [&] {
            if (!AppInfoFetcher::shared().fetchApp(bundle))
                std::abort();
        });
        std::printf("%-52s %10zu %14.3f\n", cases[i].name, cases[i].bytes.size(), ms);
    }
    if (unbounded) {
        const std::string costly = test::sharedReferencesPlist(999);
        const double ms = medianMs(1, [&] {
            if (!plist::fromData(costly))
                std::abort();
        });
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("costly document under the general bounds: %.0f ms, peak resident %ld MB\n", ms,
                    usage.ru_maxrss / 1024);
    }
    return 0;
}
