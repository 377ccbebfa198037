#include "Removal/RemovalRules.h"
#include "ScanEngineWorld.h"
#include "Services/CleaningEngine.h"

using namespace tidvex;
using namespace tidvex::test;

// What the scanner offers, the removal rules let go: every fixed place of every category
// table, and the scanned items of the folders that were refused before.
class TestOfferedPlaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyOfferedPlaceIsRemovable()
    {
        World w;
        const auto places = w.engine()->offeredPlaces();
        const RemovalRules rules(w.home);
        QStringList refused;
        std::set<CleaningCategory> covered;
        for (const auto& place : places) {
            covered.insert(place.category);
            // A listed folder offers what lies in it (Large & Old Files: at any depth).
            const std::string offered = place.listed ? place.path + "/entry" : place.path;
            const auto scope = place.category == CleaningCategory::largeFiles ? RemovalRules::DeletionScope::largeFile
                                                                              : RemovalRules::DeletionScope::junk;
            if (!rules.allowsDeletion(offered, offered, scope))
                refused << QString::fromStdString(Category::rawValue(place.category) + ": " + offered);
        }
        QCOMPARE(refused, QStringList());
        // Every category that lists files has its places in the table.
        for (CleaningCategory category : Category::scannable())
            QVERIFY2(covered.count(category), Category::rawValue(category).c_str());
    }

    void aiAppFoldersAreCleanedWithoutTheirNeighbours()
    {
        World w;
        EnvironmentGuard home("HOME", w.home);
        w.file("home/.ollama/logs/server.log", 4096);
        w.file("home/.ollama/history", 10);
        w.file("home/.ollama/models/blobs/sha256-1", 4096);
        w.file("home/.lmstudio/server-logs/2026-12/a.log", 2048);
        w.file("home/.lmstudio/conversations/chat.json", 20);
        w.file("home/.lmstudio/settings.json", 4096);

        const auto result = w.engine()->scanCategory(CleaningCategory::aiApps);
        QCOMPARE(result.items.size(), size_t(4));
        const auto cleaned = CleaningEngine().cleanItems(result.items, {});
        QCOMPARE(cleaned.errors, std::vector<std::string>());
        QCOMPARE(cleaned.itemsCleaned, 4);
        for (const char* gone : {"home/.ollama/logs", "home/.ollama/history", "home/.lmstudio/server-logs",
                                 "home/.lmstudio/conversations"})
            QVERIFY2(!w.fx.exists(gone), gone);
        QVERIFY(w.fx.exists("home/.ollama/models/blobs/sha256-1"));
        QVERIFY(w.fx.exists("home/.lmstudio/settings.json"));
    }
};

QTEST_GUILESS_MAIN(TestOfferedPlaces)
#include "tst_offeredplaces.moc"
