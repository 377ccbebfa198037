/*
 * Holds one path and signals when it changes. The shortened form is not stored but worked out from
 * the path at each read, so the one signal covers both.
 */
#include "ViewModels/Cleaning/ScanProgressTicker.h"

#include "Paths/Paths.h"
#include "Platform/PathText.h"

namespace tidvex {

ScanProgressTicker::ScanProgressTicker(QObject* parent) : QObject(parent) {}

void ScanProgressTicker::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
}

QString ScanProgressTicker::displayPath() const { return abbreviateHome(m_path, pathText(paths::homeDirectory())); }

QString ScanProgressTicker::abbreviateHome(const QString& path, const QString& home)
{
    if (home.isEmpty() || home == QLatin1String("/") || !path.startsWith(home))
        return path;
    if (path.size() == home.size())
        return QStringLiteral("~");
    // With home "/Users/a", "/Users/a/x" becomes "~/x", but "/Users/ab/x" has "b" after the prefix
    // and stays whole. The path is longer than home here, so the index is in range.
    if (path.at(home.size()) != QLatin1Char('/'))
        return path;
    return QStringLiteral("~") + path.mid(home.size());
}

}  // namespace tidvex
