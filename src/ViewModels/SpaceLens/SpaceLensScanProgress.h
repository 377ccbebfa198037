#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// Byte and item counters of the running Space Lens scan, observed only by the scanning
// readout so that a progress report redraws nothing else. Main thread only.
class SpaceLensScanProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the Space Lens view model")
    Q_PROPERTY(qint64 bytes READ bytes NOTIFY bytesChanged)
    Q_PROPERTY(int items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QString bytesText READ bytesText NOTIFY bytesChanged)
    Q_PROPERTY(QString itemsText READ itemsText NOTIFY itemsChanged)

public:
    explicit SpaceLensScanProgress(QObject* parent = nullptr);

    qint64 bytes() const { return m_bytes; }
    int items() const { return m_items; }
    QString bytesText() const;
    QString itemsText() const;  // "%d items"

    void setBytes(qint64 bytes);
    void setItems(int items);

Q_SIGNALS:
    void bytesChanged();
    void itemsChanged();

private:
    qint64 m_bytes = 0;
    int m_items = 0;
};

}  // namespace tidvex
