#pragma once

#include <QDBusMessage>
#include <QStringList>
#include <string>
#include <vector>

namespace tidvex {

// Shows items in the desktop's file manager, selected, through the freedesktop interface
// org.freedesktop.FileManager1 (method ShowItems) on the session bus.
class FileViewer {
public:
    // Asks the file manager to open a window with these paths (native bytes) selected.
    // Does not wait for the answer; a failure is logged.
    static void revealItems(const std::vector<std::string>& paths);

    // The ShowItems call for these paths, with an empty startup id.
    static QDBusMessage showItemsMessage(const std::vector<std::string>& paths);

    // "file://" URIs of the paths, every byte outside the unreserved set and "/"
    // percent-encoded, so names with spaces, "#", "%" or invalid UTF-8 reach the file
    // manager unchanged.
    static QStringList fileUris(const std::vector<std::string>& paths);
};

}  // namespace tidvex
