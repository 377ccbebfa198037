#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tidvex {

// Whether the window could open, decided before any GUI object exists: the window toolkit
// aborts the process when its platform cannot start, so the entry asks first.
class DisplayProbe {
public:
    using Environment = std::function<std::string(const char* name)>;
    // Whether a display server answers at a place: connects and closes.
    using Reachable = std::function<bool(const std::string& display)>;

    // A platform chosen by "-platform <name>" or QT_QPA_PLATFORM (a ";"-separated list of
    // choices, each possibly with ":options") is available when one choice is: "xcb" needs
    // an X server that answers at DISPLAY, "wayland..." a compositor at WAYLAND_DISPLAY;
    // the others (offscreen, minimal, vnc, eglfs, linuxfb, ...) need no display server.
    // With no choice made, the toolkit takes X or Wayland, so either will do.
    static bool windowCanOpen(const std::vector<std::string>& arguments, const Environment& environment);
    static bool windowCanOpen(const std::vector<std::string>& arguments, const Environment& environment,
                              const Reachable& xServer, const Reachable& compositor);

    // An X display name ("[host]:number[.screen]"): a local one is tried at its socket
    // (abstract, then in /tmp/.X11-unix), "localhost" by TCP; another host is taken on
    // trust, as its name may need a slow look-up.
    static bool xServerAnswers(const std::string& display);
    // A Wayland display: an absolute socket path, or a name in XDG_RUNTIME_DIR.
    static bool compositorAnswers(const std::string& socketPath);
    // Where a Wayland display name leads ("" when it leads nowhere).
    static std::string waylandSocketPath(const std::string& name, const std::string& runtimeDirectory);
};

}  // namespace tidvex
