#pragma once

#include <QDBusMessage>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace tidvex {

// Shows items in the desktop's file manager, selected, through the freedesktop interface
// org.freedesktop.FileManager1 (method ShowItems) on the session bus.
class FileViewer {
public:
    // Asks the file manager to open a window with these paths (native bytes) selected.
    // Does not wait for the answer; a failure is logged. Returns whether the request could
    // be sent.
    static bool revealItems(const std::vector<std::string>& paths);

    // Replaces what revealItems() does (tests record the paths instead of talking to the
    // bus); returns the previous handler. An empty handler restores the desktop one.
    using Handler = std::function<bool(const std::vector<std::string>& paths)>;
    static Handler setHandlerForTesting(Handler handler);

    // The ShowItems call for these paths, with an empty startup id.
    static QDBusMessage showItemsMessage(const std::vector<std::string>& paths);

    // "file://" URIs of the paths, every byte outside the unreserved set and "/"
    // percent-encoded, so names with spaces, "#", "%" or invalid UTF-8 reach the file
    // manager unchanged.
    static QStringList fileUris(const std::vector<std::string>& paths);
    static QString fileUri(const std::string& path) { return fileUris({path}).front(); }
};

}  // namespace tidvex
