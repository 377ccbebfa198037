/*
 * Turns load, byte and fraction readings into display texts and bar values; the percent texts all
 * go through cpuPercent, so they round alike.
 */
#include "Services/Gui/MenuBarFigures.h"

#include <algorithm>
#include <cmath>

#include "Logic/Utilities/Percent.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"

namespace tidvex {

long long MenuBarFigures::cpuPercent(double cpuUsage) { return roundedPercent(cpuUsage); }

QString MenuBarFigures::statusText(double cpuUsage)
{
    return format(Tidvex::tr("CPU %lld%%"), {QVariant::fromValue(cpuPercent(cpuUsage))});
}

QString MenuBarFigures::toolTipText(double cpuUsage)
{
    return QStringLiteral("Tidvex · ") + statusText(cpuUsage);
}

QString MenuBarFigures::cpuDetail(double cpuUsage)
{
    return QString::number(cpuPercent(cpuUsage)) + QLatin1Char('%');
}

QString MenuBarFigures::bytesDetail(qint64 used, qint64 total)
{
    return QString::fromStdString(formatMemoryBytes(used)) + QStringLiteral(" / ") +
           QString::fromStdString(formatMemoryBytes(total));
}

double MenuBarFigures::meterFraction(double fraction)
{
    // NaN needs its own exit, since comparisons with it are false and both min and max would hand
    // it through. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    if (std::isnan(fraction))
        return 0;
    return std::max(std::min(fraction, 1.0), 0.0);
}

}  // namespace tidvex
