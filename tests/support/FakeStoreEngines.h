#pragma once

// Fakes of everything the central store reaches outside itself, and a harness that builds
// a store on them with a manual clock. Engines are called from the store's worker threads.

#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "ManualDelayScheduler.h"
#include "Paths/Paths.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"
#include "Models/ScanState.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "ViewModels/AppStateDependencies.h"

namespace tidvex {
class AppState;
}

namespace tidvex::test {

inline CleanableItem junkItem(const std::string& path, int64_t size, CleaningCategory category, bool isSelected = true)
{
    return CleanableItem(paths::lastComponent(path), path, size, category, isSelected);
}

inline CategoryResult resultOf(CleaningCategory category, std::vector<CleanableItem> items)
{
    const int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(category, std::move(items), total);
}

// What the fake scanners answer, shared by every engine the store makes.
struct ScanScript {
    std::mutex mutex;
    std::map<CleaningCategory, CategoryResult> results;
    DiskInfo disk{1000, 400, 600, 0};
    // When gated, each scan waits until the test releases its category.
    bool gated = false;
    std::map<CleaningCategory, std::unique_ptr<QSemaphore>> gates;
    // What the first engine made (the store's own) answers instead, when set for a category.
    std::map<CleaningCategory, CategoryResult> firstEngineResults;
    // When gated, the first engine waits here rather than on its category's gate.
    QSemaphore firstEngineGate;
    std::vector<CleaningCategory> started;
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    std::atomic<int> enginesMade{0};
    std::atomic<int> diskCalls{0};
    std::atomic<int> scans{0};
    // The store's own engine (the first made): while work on the store's threads holds it,
    // that work has not ended yet.
    std::weak_ptr<JunkScanner> firstEngine;

    ScanScript()
    {
        for (CleaningCategory c : Category::allCases())
            gates[c] = std::make_unique<QSemaphore>();
    }
    void release(CleaningCategory c) { gates[c]->release(); }
    size_t startedCount()
    {
        std::lock_guard lock(mutex);
        return started.size();
    }
    std::vector<CleaningCategory> startedList()
    {
        std::lock_guard lock(mutex);
        return started;
    }
    void set(CategoryResult result)
    {
        std::lock_guard lock(mutex);
        results.insert_or_assign(result.category, std::move(result));
    }

    CategoryResult scan(CleaningCategory c, const JunkScanner::PathHandler& onPath, int engine)
    {
        const int now = ++running;
        int seen = maxRunning.load();
        while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
        }
        {
            std::lock_guard lock(mutex);
            started.push_back(c);
        }
        ++scans;
        if (onPath)
            onPath("/scanning/" + Category::rawValue(c));
        if (gated)
            (engine == 1 ? firstEngineGate : *gates[c]).tryAcquire(1, 10000);  // bounded, so a failed test cannot hang the store's teardown
        --running;
        std::lock_guard lock(mutex);
        auto it = results.find(c);
        if (engine == 1 && firstEngineResults.count(c))
            it = firstEngineResults.find(c);
        if (it == results.end())
            return CategoryResult(c, {}, 0);
        // Every scan gives fresh ids, as a real one does.
        CategoryResult copy = it->second;
        copy.id = QUuid::createUuid();
        return copy;
    }
};

class FakeScanner final : public JunkScanner {
public:
    explicit FakeScanner(std::shared_ptr<ScanScript> script)
        : m_script(std::move(script)), m_number(++m_script->enginesMade)
    {
    }
    CategoryResult scanCategory(CleaningCategory category, PathHandler onPath) override
    {
        return m_script->scan(category, onPath, m_number);
    }
    DiskInfo getDiskInfo() override
    {
        ++m_script->diskCalls;
        return m_script->disk;
    }

private:
    std::shared_ptr<ScanScript> m_script;
    int m_number;
};

// Removes every item unless told otherwise: `denied` paths come back for the administrator
// pass, `failing` paths stay with an error line.
class FakeCleaner final : public JunkCleaner {
public:
    std::mutex mutex;
    std::set<std::string> denied;
    std::set<std::string> failing;
    std::vector<std::string> extraErrors;
    bool adminCancels = false;
    std::set<std::string> adminFailing;
    std::vector<std::vector<CleanableItem>> cleanCalls;
    std::vector<std::vector<CleanableItem>> adminCalls;
    QSemaphore* gate = nullptr;  // when set, cleanItems waits for the test

    CleaningResult cleanItems(const std::vector<CleanableItem>& items, std::function<void(double)> progress) override
    {
        {
            std::lock_guard lock(mutex);
            cleanCalls.push_back(items);
        }
        if (gate)
            gate->tryAcquire(1, 10000);
        CleaningResult result;
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < items.size(); ++i) {
            if (progress)
                progress(double(i + 1) / double(items.size()));
            const CleanableItem& item = items[i];
            if (denied.count(item.path)) {
                result.permissionDeniedItems.push_back(item);
            } else if (failing.count(item.path)) {
                result.errors.push_back("Failed to delete " + item.name + ": Device or resource busy");
            } else {
                result.freedSpace += item.size;
                ++result.itemsCleaned;
                result.cleanedPaths.insert(item.path);
                result.removedEntries.insert(item.path);
            }
        }
        result.errors.insert(result.errors.end(), extraErrors.begin(), extraErrors.end());
        return result;
    }

    CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& items) override
    {
        std::lock_guard lock(mutex);
        adminCalls.push_back(items);
        CleaningResult result;
        if (adminCancels)
            return result;
        for (const auto& item : items) {
            if (adminFailing.count(item.path)) {
                result.errors.push_back("Administrator removal failed for " + item.name);
                continue;
            }
            result.freedSpace += item.size;
            ++result.itemsCleaned;
            result.cleanedPaths.insert(item.path);
            result.removedEntries.insert(item.path);
        }
        return result;
    }

    size_t cleanCallCount()
    {
        std::lock_guard lock(mutex);
        return cleanCalls.size();
    }
    size_t adminCallCount()
    {
        std::lock_guard lock(mutex);
        return adminCalls.size();
    }
};

// A store on fakes, with a manual clock and a settings file of its own.
struct StoreHarness {
    Fixture fx;
    UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
    ManualDelayScheduler clock;
    std::shared_ptr<ScanScript> scan = std::make_shared<ScanScript>();
    std::shared_ptr<FakeCleaner> cleaner = std::make_shared<FakeCleaner>();
    std::atomic<bool> access{true};
    std::atomic<int> accessProbes{0};
    std::atomic<int> appListings{0};
    std::atomic<int> appLookups{0};
    std::vector<InstalledApp> apps;
    std::map<std::string, InstalledApp> lookupAnswers;
    int feedback = 0;
    std::vector<std::pair<QString, QString>> notifications;
    // Related-file searches handed to the scanner, answered by the test.
    struct Search {
        InstalledApp app;
        size_t locationCount = 0;
        std::function<void(std::set<std::string>)> completion;
    };
    std::vector<Search> searches;
    std::function<std::error_code(const std::string&)> trash = [](const std::string&) { return std::error_code(); };
    std::unique_ptr<PermissionCoordinator> coordinator;

    StoreHarness()
    {
        PermissionCoordinator::Services services;
        services.hasFullDiskAccess = [this] { return access.load(); };
        services.hasFullDiskAccessInFreshProcess = [] { return false; };
        coordinator = std::make_unique<PermissionCoordinator>(services, clock);
    }

    AppStateDependencies dependencies()
    {
        AppStateDependencies d;
        auto script = scan;
        d.makeScanner = [script] {
            auto engine = std::make_shared<FakeScanner>(script);
            std::lock_guard lock(script->mutex);
            if (script->firstEngine.expired())
                script->firstEngine = engine;
            return engine;
        };
        d.cleaner = cleaner;
        d.hasFullDiskAccess = [this] {
            ++accessProbes;
            return access.load();
        };
        d.fetchInstalledApps = [this] {
            ++appListings;
            return apps;
        };
        d.fetchApp = [this](const std::string& path) -> std::optional<InstalledApp> {
            ++appLookups;
            auto it = lookupAnswers.find(path);
            if (it == lookupAnswers.end())
                return std::nullopt;
            return it->second;
        };
        d.successFeedback = [this] { ++feedback; };
        d.locationsProvider = [] { return Locations(); };
        d.appFileScanner = [this](const InstalledApp& app, const Locations& locations,
                                  std::function<void(std::set<std::string>)> completion) {
            searches.push_back({app, locations.appSearch.paths.size(), std::move(completion)});
        };
        d.moveToTrash = [this](const std::string& path, const RemovalRules::JudgedPlace&) { return trash(path); };
        d.notify = [this](const QString& title, const QString& body) { notifications.emplace_back(title, body); };
        d.permissionCoordinator = coordinator.get();
        d.delays = &clock;
        d.defaults = &defaults;
        return d;
    }

    // The whole store; the test includes ViewModels/AppState.h.
    template <class Store = AppState>
    std::unique_ptr<Store> make(bool startupTasks = false)
    {
        return std::make_unique<Store>(startupTasks, dependencies());
    }

    // One feature store on its own, over the same fakes; the test includes its header.
    template <class Store, class... Stores>
    std::unique_ptr<Store> makeStore(Stores&... others)
    {
        return std::make_unique<Store>(others..., dependencies());
    }

    // Runs a Smart Scan to its end with the scripted results.
    template <class CleaningStore>
    void smartScan(CleaningStore& store)
    {
        store.startSmartScan();
        QTRY_VERIFY(store.scanState().kind == ScanState::Kind::completed);
    }
};

}  // namespace tidvex::test
