#include <QtTest>

#include "FakeStoreEngines.h"
#include "Logic/Scanning/Locations.h"
#include "Logic/Utilities/Logger.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/UninstallStore.h"
#include "ViewModels/Orphans/OrphanStore.h"

using namespace tidvex;
using namespace tidvex::test;

class TestOrphanStore : public QObject {
    Q_OBJECT

    // A fixture home with leftovers in a few reverse-search folders.
    struct Env : StoreHarness {
        std::string homeDir;
        Env()
        {
            homeDir = fx.mkdir("home");
            overrideHome(homeDir);
            paths::setSystemRoot(fx.mkdir("root"));
            fx.mkdir("home/Library/Caches/com.gone.tool");
            fx.mkdir("home/Library/Logs/com.gone.tool");
            fx.mkdir("home/Library/Caches/aardvark.helper");
            fx.mkdir("home/Library/Caches/com.example.Notes");
            fx.mkdir("home/Library/Caches/NotesSync");
            fx.file("home/Library/Caches/.DS_Store", 10);
            fx.mkdir("home/Library/Caches/com.apple.Safari");
            fx.file("home/Library/Preferences/com.gone.tool.plist", 10);
            fx.mkdir("home/Library/Containers/com.gone.tool");
        }
        ~Env()
        {
            overrideHome(std::nullopt);
            paths::setSystemRoot("");
        }
        std::string lib(const std::string& rel) { return homeDir + "/Library/" + rel; }

        std::unique_ptr<AppState> storeWithApps(const std::vector<std::pair<std::string, std::string>>& installed)
        {
            for (const auto& [name, identifier] : installed) {
                InstalledApp a;
                a.appName = name;
                a.bundleIdentifier = identifier;
                a.path = "/Applications/" + name + ".app";
                apps.push_back(a);
            }
            auto store = make(false);
            store->uninstall()->loadInstalledApps();
            [&] { QTRY_VERIFY(!store->uninstall()->isLoadingApps()); }();
            return store;
        }

        std::vector<std::string> search(AppState& store)
        {
            store.orphans()->findOrphans();
            [&] {
                QVERIFY(store.orphans()->isSearchingOrphans());
                QVERIFY(store.orphans()->orphanedFiles().empty());
                QTRY_VERIFY(!store.orphans()->isSearchingOrphans());
            }();
            return store.orphans()->orphanedFiles();
        }
    };

private Q_SLOTS:
    void filtersInOrder_data()
    {
        QTest::addColumn<QStringList>("installed");  // "name|identifier"
        QTest::addColumn<QStringList>("expected");   // below the fixture's Library
        const QStringList common{"Caches/aardvark.helper", "Caches/com.gone.tool", "Logs/com.gone.tool"};
        QTest::newRow("no applications loaded")
            << QStringList{} << QStringList{"Caches/NotesSync", "Caches/aardvark.helper", "Caches/com.example.Notes",
                                            "Caches/com.gone.tool", "Logs/com.gone.tool"};
        QTest::newRow("an installed application shields by identifier and name")
            << QStringList{"Notes|com.example.Notes"} << common;
        QTest::newRow("empty normalised texts shield nothing")
            << QStringList{"Notes|com.example.Notes", " - |._"} << common;
        QTest::newRow("a two-letter name shields whatever contains it")
            << QStringList{"Notes|com.example.Notes", "To|com.example.to"} << QStringList{"Caches/aardvark.helper"};
    }
    void filtersInOrder()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, expected);
        Env env;
        std::vector<std::pair<std::string, std::string>> apps;
        for (const QString& entry : installed)
            apps.emplace_back(entry.section('|', 0, 0).toStdString(), entry.section('|', 1).toStdString());
        auto store = env.storeWithApps(apps);
        std::vector<std::string> wanted;
        for (const QString& rel : expected)
            wanted.push_back(env.lib(rel.toStdString()));
        QCOMPARE(env.search(*store), wanted);
    }

    void ignoreListRoundTrip()
    {
        Env env;
        auto store = env.storeWithApps({{"Notes", "com.example.Notes"}});
        env.search(*store);
        Logger::shared().clearForTesting();

        store->orphans()->ignoreOrphans({env.lib("Caches/com.gone.tool")});
        QCOMPARE(store->orphans()->orphanedFiles(),
                 (std::vector<std::string>{env.lib("Caches/aardvark.helper"), env.lib("Logs/com.gone.tool")}));
        UserDefaults reread(env.defaults.filePath());
        QCOMPARE(reread.stringListValue(OrphanStore::ignoredOrphansKey).value_or(QStringList()),
                 QStringList{QString::fromStdString(env.lib("Caches/com.gone.tool"))});
        QTRY_COMPARE(Logger::shared().entries().size(), size_t(1));
        QCOMPARE(Logger::shared().entries()[0].message, std::string("Ignoring 1 orphan(s) in future scans"));

        // The next search leaves it out; the same name elsewhere is still offered.
        QCOMPARE(env.search(*store),
                 (std::vector<std::string>{env.lib("Caches/aardvark.helper"), env.lib("Logs/com.gone.tool")}));

        // Ignoring nothing writes and logs nothing; the list only grows.
        store->orphans()->ignoreOrphans({});
        store->orphans()->ignoreOrphans({env.lib("Caches/com.gone.tool"), env.lib("Logs/com.gone.tool")});
        QCOMPARE(env.defaults.stringListValue(OrphanStore::ignoredOrphansKey)->size(), 2);
        QTRY_COMPARE(Logger::shared().entries().size(), size_t(2));
        QCOMPARE(store->orphans()->orphanedFiles(), std::vector<std::string>{env.lib("Caches/aardvark.helper")});

        // A malformed list counts as empty.
        env.defaults.set(OrphanStore::ignoredOrphansKey, 42);
        QCOMPARE(env.search(*store).size(), size_t(3));
    }
};

QTEST_GUILESS_MAIN(TestOrphanStore)
#include "tst_orphanstore.moc"
