#include "Services/Gui/UpdateService.h"

#include <QDesktopServices>

namespace tidvex {
namespace {

UpdateService::Opener& opener()
{
    static UpdateService::Opener current = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return current;
}

}  // namespace

QString UpdateService::latestReleaseAddress() { return QStringLiteral(TIDVEX_LATEST_RELEASE_URL); }

void UpdateService::checkForUpdates() { checkForUpdates(latestReleaseAddress()); }

void UpdateService::checkForUpdates(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return;
    if (auto& open = opener())
        open(url);
}

UpdateService::Opener UpdateService::setOpener(Opener replacement)
{
    Opener old = std::move(opener());
    opener() = std::move(replacement);
    return old;
}

}  // namespace tidvex
