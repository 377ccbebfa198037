#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace tidvex {

// "Check for Updates": opens the project's latest-release page in the browser. Nothing is
// downloaded and no versions are compared.
class UpdateService {
public:
    using Opener = std::function<void(const QUrl&)>;

    // The build setting TIDVEX_LATEST_RELEASE_URL.
    static QString latestReleaseAddress();

    // Opens the page when the address parses; otherwise does nothing. Main thread.
    static void checkForUpdates();
    static void checkForUpdates(const QString& address);

    // Replaces how pages are opened (QDesktopServices by default); returns the previous.
    static Opener setOpener(Opener opener);

private:
    UpdateService() = delete;
};

}  // namespace tidvex
