/*
 * Checks how AppListModel filters, sorts and highlights installed applications. Filtering and
 * sorting are tested through filteredRows, which needs no store; the other tests cover header
 * clicks and a model attached to a harness store. The store owns the selection and the model
 * derives its highlighted row from it, so the two can differ when the selected application is
 * hidden or was reloaded. The harness records started searches, and their number shows whether a
 * choice counted as new. Loading is asynchronous and must finish before rows are compared.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "ViewModels/Uninstall/AppListModel.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;
using namespace tidvex::test;
using Column = AppListModel::Column;

namespace {

// Leaves the id alone. Applications are told apart by id, so two calls with the same name do not
// give the same application.
InstalledApp app(const std::string& name, const std::string& identifier = "", int64_t size = 0)
{
    InstalledApp a;
    a.appName = name;
    a.bundleIdentifier = identifier;
    a.size = size;
    return a;
}

// filteredRows returns positions in the given vector, not copies, so they are turned back into
// names here.
QStringList namesOf(const std::vector<InstalledApp>& apps, const std::vector<size_t>& rows)
{
    QStringList names;
    for (size_t row : rows)
        names << QString::fromStdString(apps[row].appName);
    return names;
}

QStringList rowsOf(const AppListModel& model)
{
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i)
        names << model.data(model.index(i), AppListModel::AppNameRole).toString();
    return names;
}

}  // namespace

class TestAppListModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchAndSort_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("column");  // leading descriptor; name then size follow
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("rows");
        // Not the store's order (localized, case-insensitive): the plain comparison by code
        // point, so every upper-case initial comes first and "Éclair" last.
        QTest::newRow("initial: case-sensitive by code point, Zeta before alpha")
            << "" << int(Column::name) << true << QStringList{"Big App", "Zeta", "alpha", "beta", "\u00c9clair"};
        // The names are all different, so this is the exact reverse of the row above.
        QTest::newRow("name descending") << "" << int(Column::name) << false
                                         << QStringList{"\u00c9clair", "beta", "alpha", "Zeta", "Big App"};
        // Zeta and beta both have size 100. The second descriptor, name ascending, puts Zeta first
        // because upper case sorts before lower case.
        QTest::newRow("size ascending, ties by name")
            << "" << int(Column::size) << true << QStringList{"Zeta", "beta", "\u00c9clair", "alpha", "Big App"};
        // Zeta still precedes beta: the direction belongs to one descriptor, and reversing size
        // leaves the name order of ties alone.
        QTest::newRow("size descending") << "" << int(Column::size) << false
                                         << QStringList{"Big App", "alpha", "\u00c9clair", "Zeta", "beta"};
        // A lone space is a real search text and is not treated as empty.
        QTest::newRow("one space matches only names with a space")
            << " " << int(Column::name) << true << QStringList{"Big App"};
        QTest::newRow("upper case matches any case") << "ALPHA" << int(Column::name) << true << QStringList{"alpha"};
        // No name contains this text, so the match comes from com.zeta.app.
        QTest::newRow("bundle identifier") << "com.zeta" << int(Column::name) << true << QStringList{"Zeta"};
        QTest::newRow("identifier in another case") << "ORG.EXAMPLE" << int(Column::name) << true
                                                    << QStringList{"beta", "\u00c9clair"};
        // Case folding has to cover more than ASCII for this to find the capital É.
        QTest::newRow("non-ASCII lower-cased") << "\u00e9cl" << int(Column::name) << true
                                               << QStringList{"\u00c9clair"};
        QTest::newRow("no match") << "nothing like it" << int(Column::name) << true << QStringList{};
        // Trimming the trailing space would have matched alpha.
        QTest::newRow("untrimmed") << "alpha " << int(Column::name) << true << QStringList{};
    }
    void searchAndSort()
    {
        QFETCH(QString, search);
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QStringList, rows);
        const std::vector<InstalledApp> apps{
            app("alpha", "com.example.alpha", 300),      app("beta", "org.example.beta", 100),
            app("Big App", "com.example.big", 900),       app("\u00c9clair", "org.example.eclair", 200),
            app("Zeta", "com.zeta.app", 100),
        };
        std::vector<AppListModel::SortDescriptor> order{{Column(column), ascending}};
        // Adds the other column, ascending, as the tie-breaker.
        order.push_back({column == int(Column::name) ? Column::size : Column::name, true});
        QCOMPARE(namesOf(apps, AppListModel::filteredRows(apps, search, order)), rows);
    }

    // A header click reverses the leading column, or brings another column to the front.
    void headerClicks()
    {
        AppListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy spy(&model, &AppListModel::sortOrderChanged);
        // The list starts sorted by name ascending, so the first click on name already reverses
        // it.
        model.sortBy("name");
        QCOMPARE(model.sortOrder(), (std::vector<AppListModel::SortDescriptor>{{Column::name, false}}));
        // A column brought to the front starts ascending, and the former leader stays behind it
        // with its direction, here name descending.
        model.sortBy("size");
        QCOMPARE(model.sortOrder(),
                 (std::vector<AppListModel::SortDescriptor>{{Column::size, true}, {Column::name, false}}));
        QCOMPARE(model.sortColumn(), QString("size"));
        model.sortBy("size");
        QVERIFY(!model.sortAscending());
        // Name returns ascending although it was descending when it lost the lead. It is moved,
        // not added again, so two descriptors remain.
        model.sortBy("name");
        QCOMPARE(model.sortOrder(),
                 (std::vector<AppListModel::SortDescriptor>{{Column::name, true}, {Column::size, false}}));
        QCOMPARE(spy.count(), 4);
    }

    void choosingSelectsAndSearchesOnce()
    {
        StoreHarness env;
        // Aardvark carries the identifier com.zeta so that a later search can find it by something
        // other than its name.
        env.apps = {app("alpha", "com.example.alpha", 300), app("Aardvark", "com.zeta", 100)};
        auto store = env.make(false);
        store->uninstall()->loadInstalledApps();
        // Loading runs in the background; the model is attached only once both applications are
        // there.
        QTRY_COMPARE(store->uninstall()->installedApps().size(), size_t(2));
        AppListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setAppState(store.get());
        QCOMPARE(rowsOf(model), (QStringList{"Aardvark", "alpha"}));
        QCOMPARE(model.title(), QString("Installed Apps (2)"));
        QCOMPARE(model.selectedRow(), -1);

        // Rows follow the sorted list, so 1 is alpha even though it was supplied first.
        model.choose(1);
        QVERIFY(store->uninstall()->selectedApp());
        QCOMPARE(store->uninstall()->selectedApp()->appName, std::string("alpha"));
        QCOMPARE(env.searches.size(), size_t(1));
        QCOMPARE(env.searches[0].app.appName, std::string("alpha"));
        QCOMPARE(model.selectedRow(), 1);

        // The row of the store's selection again: no new search.
        model.choose(1);
        QCOMPARE(env.searches.size(), size_t(1));
        // Clearing the highlight leaves the store alone.
        model.choose(-1);
        QCOMPARE(model.selectedRow(), -1);
        QCOMPARE(store->uninstall()->selectedApp()->appName, std::string("alpha"));
        // Highlighting the store's selection once more is no new choice either.
        model.choose(1);
        // The comparison is with the store's selection, not with the highlight that was just
        // cleared, so the count stays at one.
        QCOMPARE(env.searches.size(), size_t(1));

        // A search that hides the selection leaves the store's selection as it is.
        model.setSearchText("zeta");
        QCOMPARE(rowsOf(model), QStringList{"Aardvark"});
        // The selected alpha has no row under this filter, so there is nothing to highlight.
        QCOMPARE(model.selectedRow(), -1);
        // The title counts the installed applications, not the matches.
        QCOMPARE(model.title(), QString("Installed Apps (2)"));
        QCOMPARE(store->uninstall()->selectedApp()->appName, std::string("alpha"));
        model.setSearchText("");
        // The highlight returns without a new choice, because it is looked up from the selection
        // the store kept.
        QCOMPARE(model.selectedRow(), 1);
    }

    void highlightFollowsTheStore()
    {
        StoreHarness env;
        env.apps = {app("alpha"), app("beta")};
        auto store = env.make(false);
        store->uninstall()->loadInstalledApps();
        QTRY_COMPARE(store->uninstall()->installedApps().size(), size_t(2));
        AppListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setAppState(store.get());

        // Selected elsewhere (a Finder request): highlighted, no second search.
        store->uninstall()->setSelectedApp(store->uninstall()->installedApps()[1]);
        QCOMPARE(model.selectedRow(), 1);
        QVERIFY(env.searches.empty());
        // Not in the list at all: nothing highlighted.
        store->uninstall()->setSelectedApp(app("Elsewhere"));
        QCOMPARE(model.selectedRow(), -1);
        // The text comes from the selection itself and so does not need a row in the list.
        QVERIFY(!model.selectionText().isEmpty());
        store->uninstall()->setSelectedApp(std::nullopt);
        QCOMPARE(model.selectionText(), QString());

        // A model made later (the section opened again) highlights the store's selection.
        store->uninstall()->setSelectedApp(store->uninstall()->installedApps()[0]);
        // The first model stays attached, so two models follow the same store from here on.
        AppListModel reopened;
        QAbstractItemModelTester reopenedTester(&reopened, QAbstractItemModelTester::FailureReportingMode::QtTest);
        reopened.setAppState(store.get());
        QCOMPARE(reopened.selectedRow(), 0);

        // After a reload every id is new: nothing highlighted, and choosing the same
        // application again starts a new search.
        env.apps = {app("alpha"), app("beta")};
        store->uninstall()->loadInstalledApps();
        // The list has two entries before and after the reload, so its size cannot show the end;
        // the loading flag can.
        QTRY_VERIFY(!store->uninstall()->isLoadingApps());
        // The names are unchanged, but the store's selection still carries the old id, which
        // matches no row.
        QCOMPARE(model.selectedRow(), -1);
        QCOMPARE(store->uninstall()->selectedApp()->appName, std::string("alpha"));
        model.choose(0);
        // This is the first search in the test, as selecting through the store started none.
        QCOMPARE(env.searches.size(), size_t(1));
        QCOMPARE(store->uninstall()->selectedApp()->id, store->uninstall()->installedApps()[0].id);
    }
};

// The loading checks wait on an event loop, which this main provides without a GUI.
QTEST_GUILESS_MAIN(TestAppListModel)
#include "tst_applistmodel.moc"
