#pragma once

namespace tidvex {

// The one-shot Smart Scan request from the tray popover's "Scan Now" to the main window.
// Set only by that action; read and reset only by the main window, which acts on it either
// when the request's notification arrives or when it comes on screen, whichever is first.
// Main thread only.
class MenuBarQuickActionBuffer {
public:
    MenuBarQuickActionBuffer() = delete;

    static bool smartScanRequested();
    static void setSmartScanRequested(bool requested);
};

}  // namespace tidvex
