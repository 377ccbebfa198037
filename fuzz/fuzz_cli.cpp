// The command line's arguments: the words after the program's name, separated by NULs, run
// as the command does (on an empty home and system folder, so a scan or a listing is quick
// and touches nothing real). Every run ends with status 0 or 1 and prints no byte that could
// steer a terminal.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "FuzzSupport.h"
#include "Paths/Paths.h"
#include "TidvexApp/CLI.h"

using namespace tidvex;

namespace {

bool steersTerminal(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            return true;
        // C1 controls, U+0080-U+009F: C2 80 - C2 9F.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true;
        // U+202A-U+202E: E2 80 AA-AE; U+2066-U+2069: E2 81 A6-A9.
        if (byte == 0xE2 && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if ((b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9))
                return true;
        }
    }
    return false;
}

void setUp()
{
    static const bool done = [] {
        const std::string home = fuzz::scratchFolder() + "/home";
        const std::string system = fuzz::scratchFolder() + "/system";
        ::mkdir(home.c_str(), 0700);
        ::mkdir(system.c_str(), 0700);
        ::setenv("HOME", home.c_str(), 1);
        paths::setSystemRoot(system);
        static int argc = 1;
        static char name[] = "tidvex";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    std::vector<std::string> arguments;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= input.size() && !input.empty();) {
        const size_t end = std::min(input.find('\0', at), input.size());
        arguments.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    std::ostringstream out, err;
    const int status = CLI::run(arguments, out, err);
    fuzz::expect(status == 0 || status == 1, "the status is 0 or 1");
    fuzz::expect(!steersTerminal(out.str()) && !steersTerminal(err.str()), "no control character reaches the terminal");
    for (const auto& word : arguments)
        fuzz::expect(!steersTerminal(CLI::printable(word)), "a printable word steers nothing");
    QCoreApplication::processEvents();
    return 0;
}
