#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The number rules of the tray item and its popover, in one place for the controller, the
// popover's QML (as the singleton MenuBarFigures) and the tests.
class MenuBarFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MenuBarFigures(QObject* parent = nullptr) : QObject(parent) {}

    // The processor load in whole percent, rounded to the nearest, halves away from zero.
    static long long cpuPercent(double cpuUsage);
    // "CPU 42%": the status item's accessibility value (localized).
    static QString statusText(double cpuUsage);
    // "Tidvex · CPU 42%": the status item's tooltip.
    static QString toolTipText(double cpuUsage);

    // The CPU meter's detail: the percent as a plain integer and "%", never localized.
    Q_INVOKABLE static QString cpuDetail(double cpuUsage);
    // "8 GB / 16 GB": used and total in the memory style (1 KB = 1024 bytes), for the disk
    // too.
    Q_INVOKABLE static QString bytesDetail(qint64 used, qint64 total);
    // A meter's bar value: the smaller of the fraction and 1, then the larger of that and 0;
    // a fraction that is not a number shows an empty bar.
    Q_INVOKABLE static double meterFraction(double fraction);
};

}  // namespace tidvex
