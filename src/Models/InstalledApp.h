#pragma once

#include <QHash>
#include <QUuid>
#include <cstdint>
#include <string>

namespace tidvex {

// One installed application bundle. Equality and hashing use the id alone; every listing
// gives new ids.
struct InstalledApp {
    QUuid id = QUuid::createUuid();
    std::string appName;
    std::string bundleIdentifier;
    std::string path;      // the bundle as found or handed in (not resolved)
    std::string iconPath;  // the bundle's icon file; empty when it names none that exists
    int64_t size = 0;      // on-disk bytes; 0 when it could not be measured

    friend bool operator==(const InstalledApp& a, const InstalledApp& b) { return a.id == b.id; }
};

}  // namespace tidvex

template <>
struct std::hash<tidvex::InstalledApp> {
    size_t operator()(const tidvex::InstalledApp& app) const noexcept { return qHash(app.id); }
};
