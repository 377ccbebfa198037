/*
 * Opens web pages through one replaceable opener function. Both checkForUpdates overloads end in
 * openWebPage, which refuses an unusable address through the callback and hands any other to the
 * current opener. By default that is the desktop's handler, with statusText to word its exit
 * status.
 */
#include "Services/Gui/UpdateService.h"

#include "Platform/DefaultHandler.h"
#include "Platform/Localization.h"

namespace tidvex {
namespace {

// xdg-open's exit statuses, for when it says nothing itself.
QString statusText(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("error in the command line");
    case 3:
        return QStringLiteral("no program to open web pages was found");
    case 4:
        return QStringLiteral("the program for web pages failed");
    default:
        return QStringLiteral("exit status %1").arg(status);
    }
}

UpdateService::Opener& opener()
{
    static UpdateService::Opener current = [](const QUrl& url, UpdateService::Done done) {
        DefaultHandler::open(QString::fromUtf8(url.toEncoded()), statusText, std::move(done));
    };
    return current;
}

}  // namespace

QString UpdateService::latestReleaseAddress() { return QStringLiteral(TIDVEX_LATEST_RELEASE_URL); }

void UpdateService::checkForUpdates(Done done) { checkForUpdates(latestReleaseAddress(), std::move(done)); }

void UpdateService::checkForUpdates(const QString& address, Done done) { openWebPage(address, std::move(done)); }

void UpdateService::openWebPage(const QString& address, Done done)
{
    // Calling an empty std::function throws, so a do-nothing callback takes its place.
    if (!done)
        done = [](const QString&) {};
    // Strict parsing rejects malformed text instead of repairing it. Text without a scheme can
    // still be valid as a relative URL, hence the second test.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        done(QStringLiteral("not a valid address"));
        return;
    }
    if (auto& open = opener())
        open(url, std::move(done));
}

QString UpdateService::failureMessage(const QString& address, const QString& error)
{
    // The desktop's own error text is shown as it came.
    return format(Tidvex::tr("The release page \u201C%@\u201D could not be opened: %@"), {address, error});
}

UpdateService::Opener UpdateService::setOpener(Opener replacement)
{
    // opener() returns a reference to the stored function, so the old one is moved out before the
    // assignment overwrites it.
    Opener old = std::move(opener());
    opener() = std::move(replacement);
    return old;
}

}  // namespace tidvex
