#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tidvex::FileManagerReveal {

// Shows files selected in a file-manager window (the desktop's
// org.freedesktop.FileManager1.ShowItems over the session bus). Returns whether the request
// could be sent; the file manager answers nothing. Main thread.
bool reveal(const std::vector<std::string>& paths);
inline bool reveal(const std::string& path) { return reveal(std::vector<std::string>{path}); }

// A "file://" URI of a native path, byte for byte: every byte outside the unreserved set
// and "/" is percent-encoded, so names that are not valid UTF-8 survive.
std::string fileUri(const std::string& path);

// Replaces what reveal() does (tests record the paths instead of talking to the bus);
// returns the previous handler. An empty handler restores the desktop one.
using Handler = std::function<bool(const std::vector<std::string>& paths)>;
Handler setHandlerForTesting(Handler handler);

}  // namespace tidvex::FileManagerReveal
