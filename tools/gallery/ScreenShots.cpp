/*
 * Drives the real main window through its states and saves a picture of each, with demo engines in
 * place of the scanner, the cleaner and the application lookup. Each appearance gets its own scan
 * data, store and window. The steps build on each other: the scan has to complete before its
 * results are shown and cleaned, and an application has to be chosen before its file rows appear.
 * A step that times out therefore ends that appearance, and the next one starts afresh.
 */
#include "ScreenShots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "LanguageShots.h"
#include "Paths/Paths.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"
#include "Settle.h"
#include "ViewModels/AppState.h"
#include "ViewModels/AppStateDependencies.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"
#include "Views/Components/Theme.h"

namespace {

using namespace tidvex;

// Decimal units in 64 bits: 2 * GB + 150 * MB is 2,150,000,000, just past what a 32-bit int holds.
constexpr int64_t MB = 1000 * 1000;
constexpr int64_t GB = 1000 * MB;

// A scan that may be held (for the scanning picture) and then finds a few demo items.
struct DemoScan {
    // Guards `held`, which the picture code sets while a scan may be waiting on it from another
    // thread.
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::string home;

    void hold()
    {
        std::lock_guard lock(mutex);
        held = true;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        // Notified after the lock is dropped, so a woken scan does not run straight into a mutex
        // that is still taken.
        released.notify_all();
    }

    // Blocks the calling thread while the scan is held, then builds the category's fixed items.
    // The wait comes first, so no category can deliver results during the scanning picture.
    CategoryResult result(CleaningCategory c)
    {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !held; });
        std::vector<CleanableItem> items;
        auto add = [&](const std::string& relative, int64_t size) {
            const std::string path = home + "/" + relative;
            // The shown name is the last path component: ".cache/pip/http" is listed as "http".
            items.emplace_back(paths::lastComponent(path), path, size, c, true);
        };
        switch (c) {
        case CleaningCategory::systemJunk:
            add(".cache/thumbnails/large", 412 * MB);
            add(".local/share/recently-used.xbel", 2 * MB);
            break;
        case CleaningCategory::userCache:
            // The three items here add up to 1692 MB.
            add(".cache/mozilla/firefox/cache2", 1300 * MB);
            add(".cache/pip/http", 380 * MB);
            add(".cache/fontconfig", 12 * MB);
            break;
        case CleaningCategory::trashBins:
            add(".local/share/Trash/files/old-backup.tar.gz", 2 * GB + 150 * MB);
            break;
        case CleaningCategory::nodeCache:
            add(".npm/_cacache", 640 * MB);
            break;
        case CleaningCategory::largeFiles:
            add("Downloads/debian-12-netinst.iso", 660 * MB);
            break;
        // Other categories come back with no items, which still counts as a result for the scan.
        default:
            break;
        }
        // Summed before the return statement, because the list is moved into the result there and
        // would be empty if it were read afterwards.
        const int64_t total = CategoryResult::sumOfSizes(items);
        return CategoryResult(c, std::move(items), total);
    }
};

class DemoScanner final : public JunkScanner {
public:
    explicit DemoScanner(std::shared_ptr<DemoScan> scan) : m_scan(std::move(scan)) {}
    CategoryResult scanCategory(CleaningCategory category, PathHandler onPath) override
    {
        // The path is reported before the result is waited for, so a held scan has already named a
        // file. The handler may be empty.
        if (onPath)
            onPath(m_scan->home + "/.cache/mozilla/firefox/cache2/entries");
        return m_scan->result(category);
    }
    // The figures agree with each other: 182 GB and 318 GB make up the 500 GB total.
    DiskInfo getDiskInfo() override { return DiskInfo{500 * GB, 182 * GB, 318 * GB, 0}; }

private:
    std::shared_ptr<DemoScan> m_scan;
};

// Frees everything it is given.
class DemoCleaner final : public JunkCleaner {
public:
    // Touches nothing on disk: it adds up the sizes and reports each path as cleaned, so the store
    // sees a complete success.
    CleaningResult cleanItems(const std::vector<CleanableItem>& items, std::function<void(double)> progress) override
    {
        CleaningResult result;
        for (size_t i = 0; i < items.size(); ++i) {
            if (progress)
                progress(double(i + 1) / double(items.size()));
            result.freedSpace += items[i].size;
            ++result.itemsCleaned;
            result.cleanedPaths.insert(items[i].path);
        }
        return result;
    }
    CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& items) override
    {
        return cleanItems(items, {});
    }
};

InstalledApp demoApp(const std::string& name, const std::string& identifier, int64_t size)
{
    InstalledApp app;
    app.appName = name;
    app.bundleIdentifier = identifier;
    app.path = "/opt/" + name + ".app";
    app.size = size;
    return app;
}

// The first visible item under `root` (in the visual tree, which holds the rows that views
// create) that has the property `name`.
QQuickItem* itemWithProperty(QQuickItem* root, const char* name)
{
    // Depth first, with the item itself tested before its children. An item counts when the
    // property exists, whatever its value.
    if (root->isVisible() && root->property(name).isValid())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemWithProperty(child, name))
            return found;
    return nullptr;
}

}  // namespace

int renderScreens(const QString& output)
{
    int failures = 0;
    const std::string home = paths::homeDirectory();
    for (const char* appearance : galleryAppearances()) {
        ThemeManager::shared().setRawValue(QString::fromLatin1(appearance));
        MotionPreferences::shared().setReduceMotion(true);

        // Made anew for each appearance, so it starts out not held.
        auto scan = std::make_shared<DemoScan>();
        scan->home = home;
        const std::vector<InstalledApp> apps{demoApp("Blender", "org.blender.Blender", 1200 * MB),
                                             demoApp("GIMP", "org.gimp.GIMP", 310 * MB),
                                             demoApp("Inkscape", "org.inkscape.Inkscape", 190 * MB)};
        AppStateDependencies d;
        // Scanners made here share the one DemoScan, so hold() and release() reach whichever of
        // them the store uses.
        d.makeScanner = [scan] { return std::make_shared<DemoScanner>(scan); };
        d.cleaner = std::make_shared<DemoCleaner>();
        d.hasFullDiskAccess = [] { return true; };
        d.fetchInstalledApps = [apps] { return apps; };
        d.fetchApp = [](const std::string&) { return std::optional<InstalledApp>(); };
        d.successFeedback = [] {};
        // Completes within the call, with the application itself and three made-up paths under the
        // home folder.
        d.appFileScanner = [home](const InstalledApp& app, const Locations&,
                                  std::function<void(std::set<std::string>)> completion) {
            completion({app.path, home + "/.cache/" + app.bundleIdentifier,
                        home + "/.config/" + app.appName + "/settings.ini",
                        home + "/.local/share/" + app.appName + "/recent-files.xbel"});
        };
        // A default error_code means success, so a removal would be reported as done while nothing
        // is moved.
        d.moveToTrash = [](const std::string&, const RemovalRules::JudgedPlace&) { return std::error_code(); };
        d.notify = [](const QString&, const QString&) {};
        // Declared before the view, so it is destroyed after it: the QML holds a bare pointer to
        // this store.
        AppState store(false, defaultStoreDependencies(d));

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        // Has to come before setSource, which creates the root object with these values.
        view.setInitialProperties({{"appState", QVariant::fromValue(&store)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1000, 680);
        view.setColor(Theme::windowBackgroundColor(QString::fromLatin1(appearance) == "dark"));
        view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/MainWindow.qml")));
        // Gives up on the remaining appearances too, since they load the same QML. This adds one
        // failure, not one per picture.
        if (view.status() != QQuickView::Ready) {
            std::fprintf(stderr, "Error: the main window did not load\n");
            return failures + 1;
        }
        view.show();
        QObject* controller = view.rootObject()->property("controller").value<QObject*>();
        // Switches screens through the window's own controller. The category matters for kind 0;
        // the other calls pass 0.
        auto select = [&](int kind, int category) {
            QMetaObject::invokeMethod(controller, "select", Q_ARG(int, kind), Q_ARG(int, category));
        };
        auto shot = [&](const char* state) {
            // Gives bindings and newly created items time to catch up with the last change before
            // the window is grabbed.
            settle(400);
            const QImage image = view.grabWindow();
            const QString path = QDir(output).filePath(QStringLiteral("screen-%1-%2.png").arg(state, appearance));
            if (!savePicture(image, path)) {
                std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
                // A picture that cannot be written is counted, but the sequence goes on, since
                // later states do not depend on the file.
                ++failures;
                return;
            }
            std::printf("%s\n", qPrintable(path));
        };
        auto fail = [&](const char* what) {
            std::fprintf(stderr, "Error: screen pictures: %s\n", what);
            ++failures;
        };
        CleaningStore* cleaning = store.cleaning();
        auto phaseIs = [&](ScanState::Kind kind) { return cleaning->scanState().kind == kind; };

        // What a launch loads before the idle dashboard shows: the disk figures and the
        // applications (the store here is made without its start-up tasks).
        UninstallStore* uninstall = store.uninstall();
        cleaning->loadDiskInfo();
        uninstall->loadInstalledApps();
        // Both loads have to arrive: the picture needs the disk total as well as the application
        // list.
        if (!waitFor([&] { return cleaning->diskInfo().totalSpace > 0 && !uninstall->installedApps().empty(); })) {
            fail("the disk figures or the applications did not load");
            continue;
        }
        shot("dashboard-idle");

        // Held before the scan starts; otherwise the demo scan could finish before the scanning
        // picture is taken.
        scan->hold();
        cleaning->startSmartScan();
        shot("dashboard-scanning");
        // Without this the wait below could only time out, as the categories would still be
        // blocked.
        scan->release();
        if (!waitFor([&] { return phaseIs(ScanState::Kind::completed); })) {
            fail("the scan did not finish");
            continue;
        }
        shot("dashboard-results");

        select(0, int(CleaningCategory::userCache));
        shot("category");
        // Back to the dashboard, so that the cleaned picture shows it and not the category screen.
        select(0, int(CleaningCategory::smartScan));

        cleaning->cleanAll();
        if (!waitFor([&] { return phaseIs(ScanState::Kind::cleaned); })) {
            fail("the clean did not finish");
            continue;
        }
        shot("dashboard-cleaned");

        select(1, 0);
        uninstall->loadInstalledApps();
        if (!waitFor([&] { return !uninstall->installedApps().empty(); })) {
            fail("no applications listed");
            continue;
        }
        // A copy, used for both calls below, so it does not depend on the store's list staying
        // unchanged.
        const InstalledApp chosen = uninstall->installedApps().front();
        uninstall->setSelectedApp(chosen);
        uninstall->scanForAppFiles(chosen);
        shot("uninstaller");
        QQuickItem* row = nullptr;
        // The rows are created some time after the file scan reports, so the search is repeated
        // until one turns up. The wait's own result is not needed, because `row` stays null on a
        // timeout.
        waitFor([&] { return (row = itemWithProperty(view.rootObject(), "confirmationTitle")) != nullptr; });
        if (!row) {
            fail("no file row");
            continue;
        }
        // Opens the alert through the row's property, without a simulated click.
        row->setProperty("showConfirmation", true);
        shot("uninstaller-alert");
        row->setProperty("showConfirmation", false);
        // Closes the alert object as well, if the row has one, so that it is not left over the
        // next screen.
        if (QObject* alert = row->findChild<QObject*>(QStringLiteral("removeConfirmation")))
            QMetaObject::invokeMethod(alert, "close");
        settle(400);  // the alert's closing, before its screen goes

        // Orphans: three leftovers, two of them selected.
        store.orphans()->setOrphanedFiles({home + "/.config/OldEditor", home + "/.cache/old-editor",
                                           home + "/.local/share/OldEditor/plugins"});
        // The leftovers are already in the store, so the screen has its rows when it is first
        // shown.
        select(2, 0);
        QObject* orphanModel = nullptr;
        waitFor([&] {
            QQuickItem* screen = itemWithProperty(view.rootObject(), "orphanModel");
            // Waits for the screen and for a model in its property, as the screen may exist before
            // the model is set.
            return screen && (orphanModel = screen->property("orphanModel").value<QObject*>()) != nullptr;
        });
        if (!orphanModel) {
            fail("no orphan list");
            continue;
        }
        // Leaves the middle row unselected, so the picture shows both states.
        for (int i : {0, 2})
            QMetaObject::invokeMethod(orphanModel, "setSelected", Q_ARG(int, i), Q_ARG(bool, true));
        shot("orphans");
    }
    return failures;
}
