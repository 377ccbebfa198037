/*
 * Finds out whether a display server is reachable by opening a connection to it and closing it
 * again. windowCanOpen() works out the chosen platforms from the arguments and the environment,
 * then tries them in order until one is usable. X displays are turned into a socket or a loopback
 * port, Wayland names into a socket path. The two probes are passed in as functions, so the choice
 * logic can run without a real server.
 */
#include "TidvexApp/DisplayProbe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tidvex {
namespace {

// Connects a Unix socket (a leading NUL in `address` names an abstract one) and closes it.
bool unixSocketAnswers(const std::string& address)
{
    // Zero-filled, so a path copied in is followed by a NUL; the size test below refuses a name
    // that would leave no room for it.
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (address.empty() || address.size() >= sizeof(where.sun_path))
        return false;
    std::memcpy(where.sun_path, address.data(), address.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The exact length matters for an abstract name: each byte counted belongs to the name, so
    // passing the whole structure's size would ask for a different socket.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + address.size());
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&where), length);
    // A full queue (EAGAIN) still means a server listens there.
    const bool answered = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answered;
}

bool loopbackPortAnswers(int port)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(uint16_t(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    // The socket does not block, so a connection still under way is waited for, one second at
    // most. poll() also reports a refused connection as ready, which is why SO_ERROR has the last
    // word.
    if (!answered && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        answered = ::poll(&p, 1, 1000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return answered;
}

bool isAllDigits(const std::string& text)
{
    // At most five digits, so std::stoi() on the number cannot overflow.
    return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool DisplayProbe::xServerAnswers(const std::string& display)
{
    const size_t colon = display.rfind(':');
    if (display.empty() || colon == std::string::npos)
        return false;
    if (display.front() == '/')
        return unixSocketAnswers(display.substr(0, colon));  // a socket path with ":screen"
    // For "localhost:10.0" the host is "localhost", "10.0" is cut to "10", and the port tried is
    // 6000 + 10 = 6010.
    std::string host = display.substr(0, colon);
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (!isAllDigits(number))
        return false;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        // The leading NUL is built as a one-character string, because a literal starting with "\0"
        // would be read as empty.
        return unixSocketAnswers(std::string(1, '\0') + socket) || unixSocketAnswers(socket);
    }
    if (host == "localhost" || host == "127.0.0.1")
        return loopbackPortAnswers(6000 + std::stoi(number));
    return true;
}

bool DisplayProbe::compositorAnswers(const std::string& socketPath) { return unixSocketAnswers(socketPath); }

std::string DisplayProbe::waylandSocketPath(const std::string& name, const std::string& runtimeDirectory)
{
    if (!name.empty() && name.front() == '/')
        return name;
    if (runtimeDirectory.empty() || runtimeDirectory.front() != '/')
        return {};
    // An unset name falls back to the usual first socket: with /run/user/1000 the path is
    // /run/user/1000/wayland-0.
    return runtimeDirectory + "/" + (name.empty() ? std::string("wayland-0") : name);
}

bool DisplayProbe::windowCanOpen(const std::vector<std::string>& arguments, const Environment& environment)
{
    return windowCanOpen(arguments, environment, xServerAnswers, compositorAnswers);
}

bool DisplayProbe::windowCanOpen(const std::vector<std::string>& arguments, const Environment& environment,
                                 const Reachable& xServer, const Reachable& compositor)
{
    // The toolkit reads "-platform <name>" from the arguments before the environment.
    std::string platforms = environment("QT_QPA_PLATFORM");
    // The last option given wins. A "-platform" standing last without a value is passed over and
    // the earlier choice stays.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if ((word == "-platform" || word == "--platform") && i + 1 < arguments.size())
            platforms = arguments[i + 1];
        else if (word.rfind("-platform=", 0) == 0 || word.rfind("--platform=", 0) == 0)
            platforms = word.substr(word.find('=') + 1);
    }
    const std::string display = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    auto xAnswers = [&] { return !display.empty() && xServer(display); };
    // With `named`, an unset WAYLAND_DISPLAY means no compositor; without it, as for an explicitly
    // chosen wayland platform, the default socket name is tried.
    auto compositorAnswers = [&](bool named) {
        if (named && wayland.empty())
            return false;
        const std::string path = waylandSocketPath(wayland, runtime);
        return !path.empty() && compositor(path);
    };

    if (platforms.empty())
        return xAnswers() || compositorAnswers(true);
    size_t start = 0;
    for (;;) {
        const size_t end = platforms.find(';', start);
        // "wayland;xcb:opt" yields "wayland" first, then "xcb:opt", whose name is "xcb". Empty
        // entries, such as the one after a trailing ";", are skipped.
        const std::string choice = platforms.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string name = choice.substr(0, choice.find(':'));
        if (name == "xcb") {
            if (xAnswers())
                return true;
        } else if (name.rfind("wayland", 0) == 0) {
            if (compositorAnswers(false))
                return true;
        } else if (!name.empty()) {
            return true;
        }
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

}  // namespace tidvex
