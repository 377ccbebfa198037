/*
 * Supplies the version line and the two links of the About page from values fixed at compile time.
 */
#include "Views/Settings/AboutSettingsModel.h"

#include "Platform/Localization.h"

#ifndef TIDVEX_SOURCE_URL
#define TIDVEX_SOURCE_URL ""
#endif
#ifndef TIDVEX_ISSUES_URL
#define TIDVEX_ISSUES_URL ""
#endif

namespace tidvex {

QString AboutSettingsModel::versionText(const std::optional<QString>& version)
{
    // A missing or blank version becomes 1.0. Any other text is shown untrimmed, spaces included.
    const QString shown = version && !version->trimmed().isEmpty() ? *version : QStringLiteral("1.0");
    return format(Tidvex::tr("Version %@"), {shown});
}

std::optional<QString> AboutSettingsModel::programVersion()
{
#ifdef TIDVEX_VERSION
    return QStringLiteral(TIDVEX_VERSION);
#else
    return std::nullopt;
#endif
}

// Strict parsing turns a malformed address into an invalid URL instead of repairing it.
QUrl AboutSettingsModel::sourceUrl() const { return QUrl(QStringLiteral(TIDVEX_SOURCE_URL), QUrl::StrictMode); }

QUrl AboutSettingsModel::issuesUrl() const { return QUrl(QStringLiteral(TIDVEX_ISSUES_URL), QUrl::StrictMode); }

}  // namespace tidvex
