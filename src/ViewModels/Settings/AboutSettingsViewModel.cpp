/*
 * Turns the build's version and link settings into what the tab shows, and a failed attempt to
 * open a page into a message. openLink hands the address to UpdateService, whose callback feeds
 * setLinkError; dismissLinkError clears the same field, so an empty linkError means there is
 * nothing to report.
 */
#include "ViewModels/Settings/AboutSettingsViewModel.h"

#include <QPointer>

#include "Platform/Localization.h"
#include "Services/Gui/UpdateService.h"

#ifndef TIDVEX_SOURCE_URL
#define TIDVEX_SOURCE_URL ""
#endif
#ifndef TIDVEX_ISSUES_URL
#define TIDVEX_ISSUES_URL ""
#endif

namespace tidvex {

QString AboutSettingsViewModel::versionText(const std::optional<QString>& version)
{
    // A version made only of blanks counts as absent and shows as 1.0; an accepted one is shown
    // untrimmed.
    const QString shown = version && !version->trimmed().isEmpty() ? *version : QStringLiteral("1.0");
    return format(Tidvex::tr("Version %@"), {shown});
}

std::optional<QString> AboutSettingsViewModel::programVersion()
{
#ifdef TIDVEX_VERSION
    return QStringLiteral(TIDVEX_VERSION);
#else
    return std::nullopt;
#endif
}

QUrl AboutSettingsViewModel::sourceUrl() const { return QUrl(QStringLiteral(TIDVEX_SOURCE_URL), QUrl::StrictMode); }

QUrl AboutSettingsViewModel::issuesUrl() const { return QUrl(QStringLiteral(TIDVEX_ISSUES_URL), QUrl::StrictMode); }

void AboutSettingsViewModel::openLink(const QUrl& url)
{
    const QString address = url.toString();
    // The answer may come after the model is gone: the QPointer is null by then, and the address
    // is captured by value for the message.
    UpdateService::openWebPage(address, [self = QPointer<AboutSettingsViewModel>(this), address](const QString& error) {
        if (self && !error.isEmpty())
            self->setLinkError(linkFailureMessage(address, error));
    });
}

void AboutSettingsViewModel::dismissLinkError() { setLinkError(QString()); }

QString AboutSettingsViewModel::linkFailureMessage(const QString& address, const QString& error)
{
    // The desktop's own error text is shown as it came.
    return format(Tidvex::tr("The page \u201C%@\u201D could not be opened: %@"), {address, error});
}

void AboutSettingsViewModel::setLinkError(const QString& message)
{
    // Unchanged text emits nothing, so dismissing twice signals once.
    if (m_linkError == message)
        return;
    m_linkError = message;
    Q_EMIT linkErrorChanged();
}

}  // namespace tidvex
