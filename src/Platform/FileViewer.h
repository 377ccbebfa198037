#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace tidvex {

// Announces a reveal that could not be done at all, so the window can say why.
class RevealFailures : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void revealFailed(const QString& message);
};

// Shows items in the desktop's file manager, selected, through the freedesktop interface
// org.freedesktop.FileManager1 (method ShowItems) on the session bus. When no file manager
// answers it (none installed, no session bus, an error reply), the folder holding the first
// item is opened with the desktop's default handler (xdg-open); when that fails too,
// failures() announces why, and the window shows it.
class FileViewer {
public:
    // Asks the file manager to open a window with these paths (native bytes) selected.
    // Does not wait for the answer; failures are logged. Returns whether there was
    // something to show. Main thread only.
    static bool revealItems(const std::vector<std::string>& paths);

    // Replaces what revealItems() does (tests record the paths instead of talking to the
    // bus); returns the previous handler. An empty handler restores the desktop one.
    using Handler = std::function<bool(const std::vector<std::string>& paths)>;
    static Handler setHandlerForTesting(Handler handler);

    // The two ways of showing something; each reports once, through its callback, the
    // error's description or "" when it worked.
    using Done = std::function<void(const QString& error)>;
    struct Desktop {
        // FileManager1.ShowItems, answered when the file manager replies.
        std::function<void(const std::vector<std::string>& paths, Done done)> showItems;
        // The folder opened with the default handler, answered when the handler has
        // started (or failed).
        std::function<void(const std::string& folder, Done done)> openFolder;
    };
    // Replaces the desktop revealItems() talks to (null members restore the real ones);
    // returns the previous one.
    static Desktop setDesktopForTesting(Desktop desktop);

    // Where failed reveals are announced (lives on the main thread).
    static RevealFailures& failures();
    // The text the user sees when neither way worked.
    static QString failureMessage(const std::string& folder, const QString& error);

    // The ShowItems call for these paths, with an empty startup id.
    static QDBusMessage showItemsMessage(const std::vector<std::string>& paths);

    // "file://" URIs of the paths, every byte outside the unreserved set and "/"
    // percent-encoded, so names with spaces, "#", "%" or invalid UTF-8 reach the file
    // manager unchanged.
    static QStringList fileUris(const std::vector<std::string>& paths);
    static QString fileUri(const std::string& path) { return fileUris({path}).front(); }
};

}  // namespace tidvex
