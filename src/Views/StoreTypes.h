#pragma once

#include <QtQml/qqmlregistration.h>

#include "Models/CleaningCategory.h"
#include "ViewModels/AppSection.h"
#include "ViewModels/Cleaning/CleaningStore.h"

namespace tidvex {

// The enums the screens compare with, under names QML can read: QML only reaches enum
// values that begin with a capital, and the C++ ones are lower case. Each mirrors its C++
// enum value for value, so the screens can compare the stores' properties with them; a case added to
// a C++ enum that a screen needs is added to its mirror too.
namespace ScanStateForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScanState)
enum Value {
    Scanning = int(CleaningStore::ScanPhase::scanning),
    Cleaning = int(CleaningStore::ScanPhase::cleaning),
    Idle = int(CleaningStore::ScanPhase::idle),
    Completed = int(CleaningStore::ScanPhase::completed),
    Cleaned = int(CleaningStore::ScanPhase::cleaned),
};
Q_ENUM_NS(Value)
}  // namespace ScanStateForQml

// The kind of a main window section (AppSection::Kind), as the sidebar selects it.
namespace SectionKindForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(SectionKind)
enum Value {
    Cleaning = int(AppSection::Kind::cleaning),
    Apps = int(AppSection::Kind::apps),
    Orphans = int(AppSection::Kind::orphans),
    SpaceLens = int(AppSection::Kind::spaceLens),
};
Q_ENUM_NS(Value)
}  // namespace SectionKindForQml

namespace CleaningCategoryForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(CleaningCategory)
enum Value {
    SmartScan = int(tidvex::CleaningCategory::smartScan),
    SystemJunk = int(tidvex::CleaningCategory::systemJunk),
    UserCache = int(tidvex::CleaningCategory::userCache),
    AiApps = int(tidvex::CleaningCategory::aiApps),
    MailAttachments = int(tidvex::CleaningCategory::mailAttachments),
    TrashBins = int(tidvex::CleaningCategory::trashBins),
    LargeFiles = int(tidvex::CleaningCategory::largeFiles),
    PurgeableSpace = int(tidvex::CleaningCategory::purgeableSpace),
    XcodeJunk = int(tidvex::CleaningCategory::xcodeJunk),
    BrewCache = int(tidvex::CleaningCategory::brewCache),
    NodeCache = int(tidvex::CleaningCategory::nodeCache),
    DockerCache = int(tidvex::CleaningCategory::dockerCache),
};
Q_ENUM_NS(Value)
}  // namespace CleaningCategoryForQml

// Each mirror covers its C++ enum: a case added there without its mirror fails to compile
// (-Wswitch, an error under warnings as errors), and a mirror that gives another value
// fails the assertions.
constexpr int qmlValue(CleaningStore::ScanPhase phase)
{
    using P = CleaningStore::ScanPhase;
    switch (phase) {
    case P::scanning:
        return ScanStateForQml::Scanning;
    case P::cleaning:
        return ScanStateForQml::Cleaning;
    case P::idle:
        return ScanStateForQml::Idle;
    case P::completed:
        return ScanStateForQml::Completed;
    case P::cleaned:
        return ScanStateForQml::Cleaned;
    }
    return -1;
}
constexpr int qmlValue(AppSection::Kind kind)
{
    using K = AppSection::Kind;
    switch (kind) {
    case K::cleaning:
        return SectionKindForQml::Cleaning;
    case K::apps:
        return SectionKindForQml::Apps;
    case K::orphans:
        return SectionKindForQml::Orphans;
    case K::spaceLens:
        return SectionKindForQml::SpaceLens;
    }
    return -1;
}
constexpr int qmlValue(tidvex::CleaningCategory category)
{
    using C = tidvex::CleaningCategory;
    namespace Q = CleaningCategoryForQml;
    switch (category) {
    case C::smartScan:
        return Q::SmartScan;
    case C::systemJunk:
        return Q::SystemJunk;
    case C::userCache:
        return Q::UserCache;
    case C::aiApps:
        return Q::AiApps;
    case C::mailAttachments:
        return Q::MailAttachments;
    case C::trashBins:
        return Q::TrashBins;
    case C::largeFiles:
        return Q::LargeFiles;
    case C::purgeableSpace:
        return Q::PurgeableSpace;
    case C::xcodeJunk:
        return Q::XcodeJunk;
    case C::brewCache:
        return Q::BrewCache;
    case C::nodeCache:
        return Q::NodeCache;
    case C::dockerCache:
        return Q::DockerCache;
    }
    return -1;
}
template <typename... Cases>
constexpr bool mirroredByValue(Cases... cases)
{
    return ((qmlValue(cases) == int(cases)) && ...);
}
constexpr bool qmlMirrorsMatch()
{
    using P = CleaningStore::ScanPhase;
    using K = AppSection::Kind;
    using C = tidvex::CleaningCategory;
    return mirroredByValue(P::scanning, P::cleaning, P::idle, P::completed, P::cleaned) &&
           mirroredByValue(K::cleaning, K::apps, K::orphans, K::spaceLens) &&
           mirroredByValue(C::smartScan, C::systemJunk, C::userCache, C::aiApps, C::mailAttachments, C::trashBins,
                           C::largeFiles, C::purgeableSpace, C::xcodeJunk, C::brewCache, C::nodeCache, C::dockerCache);
}
static_assert(qmlMirrorsMatch());

}  // namespace tidvex
