// The stores' real dependencies, for whatever the caller leaves empty.
#include "Logic/Scanning/AppInfoFetcher.h"
#include "Logic/Scanning/Locations.h"
#include "Logic/Utilities/FileSize.h"
#include "Platform/DelayScheduler.h"
#include "Platform/FileOperations.h"
#include "Platform/UserDefaults.h"
#include "Services/CleaningEngine.h"
#include "Services/DesktopNotifier.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "Services/Haptics.h"
#include "Services/ScanEngine.h"
#include "ViewModels/AppStateDependencies.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

namespace {

// Wraps a ScanEngine as a JunkScanner. The engine is a member, so two adapters never share one,
// which the parallel use of separate scanners relies on.
class ScanEngineAdapter final : public JunkScanner {
public:
    CategoryResult scanCategory(CleaningCategory category, PathHandler onPath) override
    {
        return m_engine.scanCategory(category, std::move(onPath));
    }
    DiskInfo getDiskInfo() override { return m_engine.getDiskInfo(); }

private:
    ScanEngine m_engine;
};

// Gives CleaningEngine the JunkCleaner interface and passes results on unchanged, including the
// empty one of a cancelled administrator prompt.
class CleaningEngineAdapter final : public JunkCleaner {
public:
    CleaningResult cleanItems(const std::vector<CleanableItem>& items, std::function<void(double)> progress) override
    {
        return m_engine.cleanItems(items, std::move(progress));
    }
    CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& items) override
    {
        return m_engine.cleanWithAdminPrivileges(items);
    }

private:
    CleaningEngine m_engine;
};

}  // namespace

// Works on its own copy and fills only members that are empty, so whatever the caller supplied is
// kept.
AppStateDependencies defaultStoreDependencies(AppStateDependencies d)
{
    // The default is a factory and not an object: each call gives a new scanner, since one scanner
    // runs one operation at a time.
    if (!d.makeScanner)
        d.makeScanner = [] { return std::make_shared<ScanEngineAdapter>(); };
    // Unlike the scanner, a single cleaner is created here and shared by all holders of the
    // pointer.
    if (!d.cleaner)
        d.cleaner = std::make_shared<CleaningEngineAdapter>();
    if (!d.hasFullDiskAccess)
        d.hasFullDiskAccess = [] { return FullDiskAccessManager::shared().hasFullDiskAccess(); };
    if (!d.fetchInstalledApps)
        d.fetchInstalledApps = [] { return AppInfoFetcher::shared().fetchInstalledApps(); };
    if (!d.fetchApp)
        d.fetchApp = [](const std::string& path) { return AppInfoFetcher::shared().fetchApp(path); };
    if (!d.successFeedback)
        d.successFeedback = [] { Haptics::successWithSound(); };
    // Builds new Locations on each call, so a search does not reuse those of an earlier one.
    if (!d.locationsProvider)
        d.locationsProvider = [] { return Locations(); };
    if (!d.appFileScanner)
        d.appFileScanner = UninstallStore::defaultAppFileScanner();
    if (!d.moveToTrash)
        d.moveToTrash = [](const std::string&, const RemovalRules::JudgedPlace& judged) {
            // Nothing was there when judged: whatever is there now was not judged.
            if (!judged.identity || !judged.folder)
                return std::make_error_code(std::errc::no_such_file_or_directory);
            // The move acts on the held folder and the judged identity, which is why the path
            // argument has no name. Looking the path up again could lead to a different entry.
            return FileOperations::standard().trashHeldEntry(*judged.folder, judged.identity);
        };
    if (!d.measureSize)
        d.measureSize = [](const std::string& path) { return FileSizeCalculator::size(path); };
    if (!d.notify)
        d.notify = [](const QString& title, const QString& body) { DesktopNotifier::post(title, body); };
    // This pointer and the two below refer to process-wide objects that the stores use but do not
    // own.
    if (!d.permissionCoordinator)
        d.permissionCoordinator = &PermissionCoordinator::shared();
    if (!d.delays)
        d.delays = &DelayScheduler::main();
    if (!d.defaults)
        d.defaults = &UserDefaults::standard();
    return d;
}

}  // namespace tidvex
