/*
 * Pins down how a leftover path is sorted into a group, what the groups show, and how a whole list
 * is split by group. The first test runs once per data row and sends the row's path through the
 * classifier. The second walks the groups' own list beside an expected table, so position is
 * checked together with content. The third hands a mixed list to the model's grouping. None of the
 * paths used here are created on disk.
 */
#include <QtTest>

#include "ViewModels/Uninstall/AppFilesModel.h"
#include "ViewModels/Uninstall/LeftoverGroup.h"
#include "ViewModels/Palette.h"

using namespace tidvex;

// Lets the enum travel inside a QVariant, which addColumn and QFETCH below need. The macro
// specialises a Qt template, so it has to stand outside the namespace and before the first use.
Q_DECLARE_METATYPE(tidvex::LeftoverGroup)

class TestLeftoverGroup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void categorize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<LeftoverGroup>("group");
        // A made-up home library. Some rows use "/Library" at the root instead, so a rule tied to
        // one user's home folder would fail them.
        const QString lib = "/home/u/Library";
        QTest::newRow("bundle") << "/Applications/Sample.app" << LeftoverGroup::application;
        QTest::newRow("bundle below Application Support: the suffix wins")
            << lib + "/Application Support/Sample/Helper.app" << LeftoverGroup::application;
        QTest::newRow("bundle with a trailing slash") << "/Applications/Sample.app/" << LeftoverGroup::application;
        // The suffix counts only on the last component. This path ends in "Contents" and no folder
        // rule matches it either, so it falls through to other.
        QTest::newRow("inside a bundle is not the bundle") << "/Applications/Sample.app/Contents" << LeftoverGroup::other;
        QTest::newRow("cache") << lib + "/Caches/com.example.sample" << LeftoverGroup::caches;
        // Holds both "/Containers/" and "/Caches/". Testing containers before caches would turn
        // this row into containers.
        QTest::newRow("cache inside a container: caches first")
            << lib + "/Containers/com.example.sample/Data/Library/Caches/x" << LeftoverGroup::caches;
        QTest::newRow("application support") << lib + "/Application Support/Sample" << LeftoverGroup::appSupport;
        QTest::newRow("preferences") << lib + "/Preferences/com.example.sample.plist" << LeftoverGroup::preferences;
        QTest::newRow("logs") << lib + "/Logs/Sample" << LeftoverGroup::logs;
        // Both "Logs" and "DiagnosticReports" occur here, so this row passes by either rule. The
        // next row has only the second folder and proves that rule by itself.
        QTest::newRow("crash report under Logs: test 5") << lib + "/Logs/DiagnosticReports/Sample.crash"
                                                          << LeftoverGroup::logs;
        QTest::newRow("crash report elsewhere: test 6") << "/Library/DiagnosticReports/Sample.crash" << LeftoverGroup::logs;
        QTest::newRow("container") << lib + "/Containers/com.example.sample" << LeftoverGroup::containers;
        QTest::newRow("group container") << lib + "/Group Containers/group.com.example" << LeftoverGroup::containers;
        QTest::newRow("launch agent") << lib + "/LaunchAgents/com.example.sample.plist" << LeftoverGroup::launchAgents;
        QTest::newRow("launch daemon") << "/Library/LaunchDaemons/com.example.helper.plist"
                                       << LeftoverGroup::launchAgents;
        QTest::newRow("folder differing in case") << lib + "/caches/com.example.sample" << LeftoverGroup::other;
        // A group's folder is not a leftover itself: something must follow the folder name.
        QTest::newRow("the Caches folder itself") << lib + "/Caches" << LeftoverGroup::other;
        // A plain search for "/Caches/" would match this path, so the trailing slash must not
        // count as content.
        QTest::newRow("the Caches folder itself, trailing slash") << lib + "/Caches/" << LeftoverGroup::other;
        // The folder name has to match as a whole component, from one slash to the next.
        QTest::newRow("a name merely ending in Caches") << lib + "/MyCaches/x" << LeftoverGroup::other;
        QTest::newRow("saved state") << lib + "/Saved Application State/com.example.savedState" << LeftoverGroup::other;
        QTest::newRow("empty") << "" << LeftoverGroup::other;
    }
    void categorize()
    {
        QFETCH(QString, path);
        QFETCH(LeftoverGroup, group);
        QCOMPARE(LeftoverGroups::categorize(path.toStdString()), group);
    }

    void displayNamesColoursAndSymbolsInOrder()
    {
        struct Expected {
            LeftoverGroup group;
            const char* name;
            QColor tint;
            const char* icon;
        };
        const std::vector<Expected> table{
            {LeftoverGroup::application, "Application", palette::blue(), "app.fill"},
            {LeftoverGroup::caches, "Caches", palette::orange(), "internaldrive.fill"},
            {LeftoverGroup::appSupport, "Application Support", palette::purple(), "shippingbox.fill"},
            {LeftoverGroup::preferences, "Preferences", palette::cyan(), "gearshape.fill"},
            {LeftoverGroup::logs, "Logs", palette::yellow(), "doc.text.fill"},
            {LeftoverGroup::containers, "Containers", palette::pink(), "cube.box.fill"},
            {LeftoverGroup::launchAgents, "Launch Agents", palette::red(), "bolt.fill"},
            {LeftoverGroup::other, "Other Files", palette::green(), "doc.fill"},
        };
        // Comes first because the loop indexes both lists with the same counter. A group added
        // without a row here stops the test at this point.
        QCOMPARE(LeftoverGroups::allCases().size(), table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            const LeftoverGroup group = LeftoverGroups::allCases()[i];
            QCOMPARE(group, table[i].group);
            QCOMPARE(LeftoverGroups::rawValue(group), std::string(table[i].name));
            // The identifier is the display text itself, so changing a name also changes the id.
            QCOMPARE(LeftoverGroups::id(group), LeftoverGroups::rawValue(group));
            QCOMPARE(LeftoverGroups::tint(group), table[i].tint);
            QCOMPARE(LeftoverGroups::icon(group), std::string(table[i].icon));
            // Reading the name back must give the same group, which also requires the names to be
            // distinct.
            QCOMPARE(LeftoverGroups::fromRawValue(table[i].name), std::optional<LeftoverGroup>(group));
        }
        // "other" is how the enumerator is spelled, while its raw value is "Other Files". The
        // lookup takes only the exact text, so the lower-case "files" below fails as well.
        QCOMPARE(LeftoverGroups::fromRawValue("other"), std::nullopt);
        QCOMPARE(LeftoverGroups::fromRawValue("Other files"), std::nullopt);
    }

    // Only groups that hold files, in the groups' order, each keeping the given order.
    void groupingKeepsOrderAndDropsEmptyGroups()
    {
        // The two cache files are given as b, then a, with a preferences file between them.
        // Sorting inside a group would swap them, and grouping only neighbours would give two
        // cache sections.
        const std::vector<std::string> files{
            "/h/Library/Caches/b", "/h/Library/Preferences/p.plist", "/h/Library/Caches/a",
            "/Applications/Sample.app", "/h/odd/file",
        };
        const auto groups = AppFilesModel::groupedFiles(files);
        // Five files fall into four groups, because the two cache files share one. The application
        // comes first although it was given fourth.
        QCOMPARE(groups.size(), size_t(4));
        QCOMPARE(groups[0].first, LeftoverGroup::application);
        QCOMPARE(groups[1].first, LeftoverGroup::caches);
        QCOMPARE(groups[1].second, (std::vector<std::string>{"/h/Library/Caches/b", "/h/Library/Caches/a"}));
        QCOMPARE(groups[2].first, LeftoverGroup::preferences);
        QCOMPARE(groups[3].first, LeftoverGroup::other);
        QVERIFY(AppFilesModel::groupedFiles({}).empty());
    }
};

QTEST_GUILESS_MAIN(TestLeftoverGroup)
#include "tst_leftovergroup.moc"
