#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The path a running scan is in, kept apart from the screens' other state so that a
// progress tick redraws only the line that shows it. Main thread only.
class ScanProgressTicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the store and the Space Lens view model")
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    // The path with the home folder shortened to "~".
    Q_PROPERTY(QString displayPath READ displayPath NOTIFY pathChanged)

public:
    explicit ScanProgressTicker(QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    void setPath(const QString& path);
    QString displayPath() const;

    // `path` with `home` at its start replaced by "~" (only at a component boundary).
    static QString abbreviateHome(const QString& path, const QString& home);

Q_SIGNALS:
    void pathChanged();

private:
    QString m_path;
};

}  // namespace tidvex
