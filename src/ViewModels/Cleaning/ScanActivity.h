#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The store's fast-changing progress, kept apart from the store so that progress ticks
// redraw only the views that show progress. Main thread only.
class ScanActivity : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the store")
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(double cleanProgress READ cleanProgress NOTIFY cleanProgressChanged)
    Q_PROPERTY(QString currentCategory READ currentCategory NOTIFY currentCategoryChanged)
public:
    explicit ScanActivity(QObject* parent = nullptr) : QObject(parent) {}

    double scanProgress() const { return m_scanProgress; }
    double cleanProgress() const { return m_cleanProgress; }
    QString currentCategory() const { return m_currentCategory; }

    void setScanProgress(double value);
    void setCleanProgress(double value);
    void setCurrentCategory(const QString& value);

Q_SIGNALS:
    void scanProgressChanged();
    void cleanProgressChanged();
    void currentCategoryChanged();

private:
    double m_scanProgress = 0;
    double m_cleanProgress = 0;
    QString m_currentCategory;
};

}  // namespace tidvex
