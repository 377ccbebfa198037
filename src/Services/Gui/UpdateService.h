#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace tidvex {

// "Check for Updates": opens the project's latest-release page in the browser. Nothing is
// downloaded and no versions are compared.
class UpdateService {
public:
    // Reports once: "" when the page was opened, else why not.
    using Done = std::function<void(const QString& error)>;
    using Opener = std::function<void(const QUrl&, Done)>;

    // The build setting TIDVEX_LATEST_RELEASE_URL.
    static QString latestReleaseAddress();

    // Opens the page; `done` learns whether that worked (an address that does not parse
    // is not opened at all). Main thread.
    static void checkForUpdates(Done done = {});
    static void checkForUpdates(const QString& address, Done done = {});

    // The text the user sees when the page at `address` could not be opened.
    static QString failureMessage(const QString& address, const QString& error);

    // Any of the project's web pages (the About tab's links), through the same opener and
    // with the same report as the release page.
    static void openWebPage(const QString& address, Done done);

    // Replaces how pages are opened (the desktop's default handler by default); returns the
    // previous.
    static Opener setOpener(Opener opener);

private:
    UpdateService() = delete;
};

}  // namespace tidvex
