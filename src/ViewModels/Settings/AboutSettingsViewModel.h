#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tidvex {

// The About tab's texts and the addresses of its two links (build settings
// TIDVEX_SOURCE_URL and TIDVEX_ISSUES_URL), and what opening one of them answered.
class AboutSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "Version %@" with the program's version, "1.0" when it has none.
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QUrl sourceUrl READ sourceUrl CONSTANT)
    Q_PROPERTY(QUrl issuesUrl READ issuesUrl CONSTANT)
    // Why the last link could not be opened; "" when it was (or the alert was dismissed).
    Q_PROPERTY(QString linkError READ linkError NOTIFY linkErrorChanged)

public:
    explicit AboutSettingsViewModel(QObject* parent = nullptr) : QObject(parent) {}

    QString versionText() const { return versionText(programVersion()); }
    static QString versionText(const std::optional<QString>& version);
    // The build's version; absent when the build sets none.
    static std::optional<QString> programVersion();

    QUrl sourceUrl() const;
    QUrl issuesUrl() const;
    QString linkError() const { return m_linkError; }

    // Opens the page in the browser; when no browser opens it, linkError says why.
    Q_INVOKABLE void openLink(const QUrl& url);
    Q_INVOKABLE void dismissLinkError();
    // The text of linkError for the page at `address`.
    static QString linkFailureMessage(const QString& address, const QString& error);

Q_SIGNALS:
    void linkErrorChanged();

private:
    void setLinkError(const QString& message);

    QString m_linkError;
};

}  // namespace tidvex
