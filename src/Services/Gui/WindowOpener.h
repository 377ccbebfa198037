#pragma once

#include <QString>
#include <functional>

namespace tidvex {

// How code outside the window scenes (the tray controller) opens a window by its scene
// identifier ("main") when none is on screen. `open` stays empty until a window of the
// main scene has come on screen once (WindowOpenerCapture stores it); every appearance
// replaces it and nothing clears it. Main thread only.
class WindowOpener {
public:
    static WindowOpener& shared();

    std::function<void(const QString& identifier)> open;
};

}  // namespace tidvex
