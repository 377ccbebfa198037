#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "Logic/Scanning/Locations.h"
#include "Models/CategoryResult.h"
#include "Models/CleanableItem.h"
#include "Models/CleaningCategory.h"
#include "Models/DiskInfo.h"
#include "Models/InstalledApp.h"
#include "Removal/RemovalRules.h"
#include "Services/CleaningEngine.h"

namespace tidvex {

class DelayScheduler;
class PermissionCoordinator;
class UserDefaults;

// The junk scanner as the store uses it. One object runs one operation at a time; separate
// objects run in parallel. Called from worker threads.
class JunkScanner {
public:
    using PathHandler = std::function<void(const std::string& path)>;
    virtual ~JunkScanner() = default;
    virtual CategoryResult scanCategory(CleaningCategory category, PathHandler onPath) = 0;
    virtual DiskInfo getDiskInfo() = 0;
};

// The removal engine as the store uses it. Called from worker threads.
class JunkCleaner {
public:
    using CleaningResult = CleaningEngine::CleaningResult;
    virtual ~JunkCleaner() = default;
    virtual CleaningResult cleanItems(const std::vector<CleanableItem>& items,
                                      std::function<void(double)> progressHandler) = 0;
    // One administrator pass; a cancelled prompt gives an empty result.
    virtual CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& items) = 0;
};

// The related-file search of one application: returns at once and calls the completion
// once, on the main thread, with the paths found.
using AppFileScanner = std::function<void(const InstalledApp& app, const Locations& locations,
                                          std::function<void(std::set<std::string>)> completion)>;

// Everything the stores reach outside themselves. Each member left empty falls back to the
// real component (see defaultStoreDependencies); tests replace what they need.
struct AppStateDependencies {
    // A new scanner; the store keeps one, and a Smart Scan makes one per category.
    std::function<std::shared_ptr<JunkScanner>()> makeScanner;
    std::shared_ptr<JunkCleaner> cleaner;
    // The Full Disk Access probe, asked anew on every call; callable from any thread.
    std::function<bool()> hasFullDiskAccess;
    // The installed-application lister; slow, called off the main thread.
    std::function<std::vector<InstalledApp>()> fetchInstalledApps;
    // One bundle handed over from outside, or nothing when it may not be offered.
    std::function<std::optional<InstalledApp>(const std::string& path)> fetchApp;
    // The feedback of a clean that removed something.
    std::function<void()> successFeedback;
    // Where the related-file search looks; by default a new Locations on every call.
    std::function<Locations()> locationsProvider;
    AppFileScanner appFileScanner;
    // Moves one selected path to the Trash, once the removal rules have judged where its
    // entry is now (RemovalRules::judgeTrashMove, asked by the caller and never left to
    // this act): `judged` is that place, the identity of the entry judged there and its
    // folder, held since; the move acts in that folder.
    // An empty code means it went. Called off the main thread.
    std::function<std::error_code(const std::string& path, const RemovalRules::JudgedPlace& judged)> moveToTrash;
    // The size of one listed orphan on disk, nothing when unreadable. Called off the main thread.
    std::function<std::optional<int64_t>(const std::string& path)> measureSize;
    // Posts a desktop notification; failures are dropped silently.
    std::function<void(const QString& title, const QString& body)> notify;
    // Not owned; must outlive the store. Null means the process-wide one.
    PermissionCoordinator* permissionCoordinator = nullptr;
    DelayScheduler* delays = nullptr;
    UserDefaults* defaults = nullptr;
};

// `overrides` with every empty member filled with the real component.
AppStateDependencies defaultStoreDependencies(AppStateDependencies overrides = {});

}  // namespace tidvex
