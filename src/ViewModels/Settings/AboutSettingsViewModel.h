#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tidvex {

// The About tab's texts and the addresses of its two links (build settings
// TIDVEX_SOURCE_URL and TIDVEX_ISSUES_URL).
class AboutSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "Version %@" with the program's version, "1.0" when it has none.
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QUrl sourceUrl READ sourceUrl CONSTANT)
    Q_PROPERTY(QUrl issuesUrl READ issuesUrl CONSTANT)

public:
    explicit AboutSettingsViewModel(QObject* parent = nullptr) : QObject(parent) {}

    QString versionText() const { return versionText(programVersion()); }
    static QString versionText(const std::optional<QString>& version);
    // The build's version; absent when the build sets none.
    static std::optional<QString> programVersion();

    QUrl sourceUrl() const;
    QUrl issuesUrl() const;
};

}  // namespace tidvex
