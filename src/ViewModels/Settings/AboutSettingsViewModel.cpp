#include "ViewModels/Settings/AboutSettingsViewModel.h"

#include "Platform/Localization.h"

#ifndef TIDVEX_SOURCE_URL
#define TIDVEX_SOURCE_URL ""
#endif
#ifndef TIDVEX_ISSUES_URL
#define TIDVEX_ISSUES_URL ""
#endif

namespace tidvex {

QString AboutSettingsViewModel::versionText(const std::optional<QString>& version)
{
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

}  // namespace tidvex
