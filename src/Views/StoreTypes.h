#pragma once

#include <QtQml/qqmlregistration.h>

#include "Services/Gui/PermissionCoordinator.h"
#include "Models/CleaningCategory.h"
#include "ViewModels/AppSection.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"
#include "ViewModels/Cleaning/CategoryDetailViewModel.h"
#include "ViewModels/Cleaning/CategoryItemsModel.h"
#include "ViewModels/Cleaning/CategoryResultsModel.h"
#include "ViewModels/Cleaning/DashboardViewModel.h"
#include "ViewModels/Cleaning/LiveResultsModel.h"
#include "ViewModels/Cleaning/ScanActivity.h"
#include "ViewModels/Cleaning/SuggestionsModel.h"

namespace tidvex {

// The store, its feature stores and their companions as QML types. The screens never
// create the store: the application hands its one store to the window, and the rest are
// reached through it.
struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application creates the one store")
};

struct CleaningStoreForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CleaningStore)
    QML_NAMED_ELEMENT(CleaningStore)
    QML_UNCREATABLE("Owned by the store")
};

struct UninstallStoreForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::UninstallStore)
    QML_NAMED_ELEMENT(UninstallStore)
    QML_UNCREATABLE("Owned by the store")
};

struct OrphanStoreForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::OrphanStore)
    QML_NAMED_ELEMENT(OrphanStore)
    QML_UNCREATABLE("Owned by the store")
};

struct ScanActivityForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ScanActivity)
    QML_NAMED_ELEMENT(ScanActivity)
    QML_UNCREATABLE("Owned by the store")
};

struct CategoryResultsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CategoryResultsModel)
    QML_NAMED_ELEMENT(CategoryResultsModel)
    QML_UNCREATABLE("Owned by the store")
};

// The category screen makes one for the category it shows.
struct CategoryItemsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CategoryItemsModel)
    QML_NAMED_ELEMENT(CategoryItemsModel)
};

// The dashboard and the category screen each make their own.
struct DashboardViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::DashboardViewModel)
    QML_NAMED_ELEMENT(DashboardViewModel)
};

struct CategoryDetailViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CategoryDetailViewModel)
    QML_NAMED_ELEMENT(CategoryDetailViewModel)
};

struct LiveResultsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::LiveResultsModel)
    QML_NAMED_ELEMENT(LiveResultsModel)
    QML_UNCREATABLE("Owned by the dashboard's view model")
};

struct SuggestionsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::SuggestionsModel)
    QML_NAMED_ELEMENT(SuggestionsModel)
    QML_UNCREATABLE("Owned by the dashboard's view model")
};

struct PermissionCoordinatorForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::PermissionCoordinator)
    QML_NAMED_ELEMENT(PermissionCoordinator)
    QML_UNCREATABLE("The one coordinator is PermissionCoordinator::shared()")
};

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
