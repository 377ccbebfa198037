/*
 * Drives an AppFilesModel over a store whose file searches, trashing and size measuring are
 * replaced by fakes. A test starts a scan, then calls the recorded search's completion by hand,
 * and the model turns the delivered paths into one flat list of group headers followed by their
 * files. Checks read that list back through roles and compare it with the store's selection.
 * Measured sizes come from worker threads, so a test that needs them has to let the event loop run
 * first. The measuring function must be set before the files arrive, because their arrival starts
 * the measuring.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <QtTest>
#include <atomic>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Platform/FileViewer.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/AppFilesModel.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;
using namespace tidvex::test;

namespace {

// Listed in path order, where Application Support comes before Caches. The model shows Caches
// first, so the expected rows cannot come from plain path sorting. Caches holds two files so that
// a group can be partly selected.
const std::vector<std::string> kFiles{
    "/Applications/Sample.app",
    "/h/Library/Application Support/Sample",
    "/h/Library/Caches/com.example.sample",
    "/h/Library/Caches/com.example.sample.helper",
    "/h/Library/Preferences/com.example.sample.plist",
};

// "G:<group>" for headers, the path for files.
QStringList rowsOf(const AppFilesModel& model)
{
    QStringList rows;
    // Files of a folded group have no row, so they are absent from this list.
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        rows << (index.data(AppFilesModel::IsGroupRole).toBool()
                     ? "G:" + index.data(AppFilesModel::GroupRole).toString()
                     : index.data(AppFilesModel::PathRole).toString());
    }
    return rows;
}

// Gives -1 when no row has that text. Folding and removal shift the rows, so look a row up again
// after such a change.
int rowOf(const AppFilesModel& model, const QString& text)
{
    return int(rowsOf(model).indexOf(text));
}

// The store is declared before the model and the model before its tester, so destruction runs the
// other way and neither is left pointing at a dead object.
struct Env : StoreHarness {
    std::unique_ptr<AppState> store = make(false);
    AppFilesModel model;
    // Checks the model's signals and indexes during every change and fails the running test on an
    // inconsistency.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Shared with the measuring jobs, which may outlive this test.
    struct Counts {
        // Atomic because several pool threads may count at the same moment.
        std::atomic<int> offMain{0};
        std::atomic<int> onMain{0};
    };
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();

    // On return the search has completed and the rows are in place, but the sizes are still being
    // measured.
    explicit Env(const std::vector<std::string>& files = kFiles)
    {
        // Every file is 1000 bytes except the helper cache, which cannot be measured.
        model.setMeasureForTesting([counts = counts, mainThread = QThread::currentThread()](
                                       const std::string& path) -> std::optional<int64_t> {
            (QThread::currentThread() == mainThread ? counts->onMain : counts->offMain)++;
            // An empty result stands for a failed measurement. The model should then treat the
            // size as known and zero, not as pending.
            if (path.find("helper") != std::string::npos)
                return std::nullopt;
            return 1000;
        });
        // Attached before the scan, so the model learns of the files through the store's change
        // and not from an already filled store.
        model.setAppState(store.get());
        InstalledApp sample;
        sample.appName = "Sample";
        store->uninstall()->scanForAppFiles(sample);
        // The harness keeps each search with its completion, and back() is the one just started.
        // Passing a set drops duplicates and the order given by the caller.
        searches.back().completion(std::set<std::string>(files.begin(), files.end()));
    }
};

}  // namespace

class TestAppFilesModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsThenFilesInOrder()
    {
        Env env;
        // Four headers and five files make nine rows. Group order is fixed by the model, and files
        // inside a group follow their path.
        QCOMPARE(rowsOf(env.model),
                 (QStringList{"G:Application", "/Applications/Sample.app", "G:Caches",
                              "/h/Library/Caches/com.example.sample", "/h/Library/Caches/com.example.sample.helper",
                              "G:Application Support", "/h/Library/Application Support/Sample", "G:Preferences",
                              "/h/Library/Preferences/com.example.sample.plist"}));
        const QModelIndex caches = env.model.index(rowOf(env.model, "G:Caches"));
        QCOMPARE(caches.data(AppFilesModel::GroupFileCountRole).toInt(), 2);
        QCOMPARE(caches.data(AppFilesModel::GroupIconRole).toString(), QString("internaldrive.fill"));
        // Counts files, not rows: five here, although the list has nine rows.
        QCOMPARE(env.model.fileCount(), 5);
        QCOMPARE(env.model.filesCountText(), QString("5 files"));
        QCOMPARE(env.model.checkingLocationsText(0), QString("Checking 0 locations..."));
        QCOMPARE(env.model.noRelatedFilesText("Sample"), QString("No additional files found for Sample."));
        QCOMPARE(env.model.removeConfirmationTitle("a b"), QString("Remove a b?"));
    }

    // Sizes are measured off the main thread, once per change of the found files; until then
    // a file has no size and counts as 0, and one that cannot be measured counts as 0.
    void sizesMeasuredInTheBackground()
    {
        Env env;
        // This index is read again after the measuring, which works because new sizes change data
        // in place and move no rows.
        const QModelIndex app = env.model.index(rowOf(env.model, "/Applications/Sample.app"));
        // Checked before QTRY_VERIFY runs the event loop, so the background answer has not been
        // taken in yet.
        QVERIFY(env.model.measuring());
        QCOMPARE(app.data(AppFilesModel::SizeKnownRole).toBool(), false);
        QCOMPARE(env.model.totalSelectedSize(), qint64(0));
        QTRY_VERIFY(!env.model.measuring());
        QCOMPARE(env.counts->onMain.load(), 0);
        // Five calls for five files: the one that fails is tried once and not repeated.
        QCOMPARE(env.counts->offMain.load(), int(kFiles.size()));
        QCOMPARE(app.data(AppFilesModel::SizeKnownRole).toBool(), true);
        // Sizes use decimal units, so 1000 bytes are exactly 1 KB.
        QCOMPARE(app.data(AppFilesModel::SizeTextRole).toString(), QString("1 KB"));
        const QModelIndex helper = env.model.index(rowOf(env.model, "/h/Library/Caches/com.example.sample.helper"));
        QCOMPARE(helper.data(AppFilesModel::SizeKnownRole).toBool(), true);
        QCOMPARE(helper.data(AppFilesModel::SizeTextRole).toString(), QString("Zero KB"));
        const QModelIndex caches = env.model.index(rowOf(env.model, "G:Caches"));
        QCOMPARE(caches.data(AppFilesModel::GroupTotalSizeRole).toLongLong(), qint64(1000));
        // Files start out selected, so this is four times 1000 plus 0 for the helper. The label
        // below still counts the helper among its 5 files.
        QCOMPARE(env.model.totalSelectedSize(), qint64(4000));
        QCOMPARE(env.model.removeFilesLabel(), QString("Remove 5 files (4 KB)"));
    }

    void groupSelection()
    {
        Env env;
        QTRY_VERIFY(!env.model.measuring());
        // Looks the header up on every call, since a plain index should not be kept across model
        // changes.
        auto cachesRow = [&] { return env.model.index(rowOf(env.model, "G:Caches")); };
        QVERIFY(cachesRow().data(AppFilesModel::GroupAllSelectedRole).toBool());

        // One file of the group off: the box shows off; switching it on selects the group.
        const int helper = cachesRow().row() + 2;
        // Two rows below the header is the second cache file, the helper. Selection takes a file
        // index, not a row, because headers occupy rows too; FileIndexRole translates between
        // them.
        env.model.setFileSelected(env.model.index(helper).data(AppFilesModel::FileIndexRole).toInt(), false);
        QVERIFY(!env.model.index(helper).data(AppFilesModel::SelectedRole).toBool());
        QVERIFY(!cachesRow().data(AppFilesModel::GroupAllSelectedRole).toBool());
        QCOMPARE(env.model.selectedCount(), 4);
        env.model.setGroupSelected("Caches", true);
        QVERIFY(cachesRow().data(AppFilesModel::GroupAllSelectedRole).toBool());
        QCOMPARE(env.model.selectedCount(), 5);

        // Off: only that group leaves the selection.
        env.model.setGroupSelected("Caches", false);
        // Read from the store, not the model, to show that the selection is kept there.
        QCOMPARE(env.store->uninstall()->selectedFiles(),
                 (std::set<std::string>{"/Applications/Sample.app", "/h/Library/Application Support/Sample",
                                        "/h/Library/Preferences/com.example.sample.plist"}));
        // Both cache files are out, which leaves three files of 1000 bytes.
        QCOMPARE(env.model.totalSelectedSize(), qint64(3000));

        // Deselect All: nothing selected, the count of found files stays.
        env.model.deselectAll();
        QCOMPARE(env.model.selectedCount(), 0);
        QCOMPARE(env.model.totalSelectedSize(), qint64(0));
        QCOMPARE(env.model.fileCount(), 5);
        env.model.selectAll();
        QCOMPARE(env.model.selectedCount(), 5);
    }

    // Folding takes the group's files out as removed rows; the fold outlives the application.
    void foldingCarriesOver()
    {
        Env env;
        QSignalSpy removed(&env.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&env.model, &QAbstractItemModel::modelReset);
        env.model.setGroupExpanded("Caches", false);
        // The two cache files are adjacent, so one removal covers both. A reset instead would make
        // a view drop its scroll position and current item.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
        QVERIFY(!rowsOf(env.model).contains("/h/Library/Caches/com.example.sample"));
        QVERIFY(rowsOf(env.model).contains("G:Caches"));
        QCOMPARE(env.model.collapsedGroupNames(), QStringList{"Caches"});
        QVERIFY(!env.model.index(rowOf(env.model, "G:Caches")).data(AppFilesModel::GroupExpandedRole).toBool());

        InstalledApp other;
        other.appName = "Other";
        env.store->uninstall()->scanForAppFiles(other);
        env.searches.back().completion({"/h/Library/Caches/com.example.other", "/h/Library/Logs/Other"});
        // Caches is still folded for the new application, so its header appears without its file,
        // while Logs starts open.
        QCOMPARE(rowsOf(env.model), (QStringList{"G:Caches", "G:Logs", "/h/Library/Logs/Other"}));
        env.model.setGroupExpanded("Caches", true);
        QCOMPARE(rowsOf(env.model),
                 (QStringList{"G:Caches", "/h/Library/Caches/com.example.other", "G:Logs", "/h/Library/Logs/Other"}));
        // An unknown group name must not be remembered. The empty list below also confirms that
        // unfolding took Caches out.
        env.model.setGroupExpanded("No such group", false);
        QVERIFY(env.model.collapsedGroupNames().isEmpty());
    }

    // The row's removal drops the rest of the selection and removes only that file.
    void removingOneFile()
    {
        Env env;
        std::vector<std::string> trashed;
        // Replaces the real trash. A default error_code means success, which lets the store drop
        // the file from its list.
        env.trash = [&](const std::string& path) {
            trashed.push_back(path);
            return std::error_code();
        };
        QSignalSpy removed(&env.model, &QAbstractItemModel::rowsRemoved);
        const int prefs = rowOf(env.model, "/h/Library/Preferences/com.example.sample.plist");
        env.model.removeSingleFile(env.model.index(prefs).data(AppFilesModel::FileIndexRole).toInt());
        // Removal finishes later, so both the trashing and the shorter file list are waited for.
        QTRY_COMPARE(trashed, std::vector<std::string>{"/h/Library/Preferences/com.example.sample.plist"});
        QTRY_COMPARE(env.model.fileCount(), 4);
        QCOMPARE(env.model.selectedCount(), 0);
        // The file and its now empty group leave as removed rows.
        QVERIFY(!rowsOf(env.model).contains("G:Preferences"));
        // The file and its header may leave in one removal or in two, so the exact number is left
        // open.
        QVERIFY(removed.count() >= 1);
        env.model.removeSingleFile(99);  // out of range: nothing
        QCOMPARE(trashed.size(), size_t(1));
    }

    void revealGoesThroughTheSeam()
    {
        // These bytes are not valid UTF-8, so the text shown in the row cannot be turned back into
        // the path. Revealing by file index has to hand over the stored bytes.
        const std::string odd = "/h/Library/Caches/caf\xe9 \xff";
        Env env({odd, "/h/x"});
        std::vector<std::string> revealed;
        {
            // The handler writes to revealed by reference, so that vector is declared outside this
            // block and outlives the guard.
            const test::SeamGuard seam(FileViewer::setHandlerForTesting,
                                       FileViewer::Handler([&](const std::vector<std::string>& paths) {
                                           revealed.insert(revealed.end(), paths.begin(), paths.end());
                                           return true;
                                       }));
            const int row = int(rowsOf(env.model).indexOf(QFile::decodeName(QByteArray::fromStdString(odd))));
            QVERIFY(row >= 0);
            QVERIFY(env.model.reveal(env.model.index(row).data(AppFilesModel::FileIndexRole).toInt()));
            // An invalid index reports failure without calling the handler; the single entry
            // compared below confirms it.
            QVERIFY(!env.model.reveal(-1));
        }
        QCOMPARE(revealed, std::vector<std::string>{odd});
        // The bus gets the bytes percent-encoded.
        QCOMPARE(FileViewer::fileUri(odd), QString("file:///h/Library/Caches/caf%E9%20%FF"));
        // Slashes, letters and the marks - _ . ~ stay as they are, while the space above became
        // %20.
        QCOMPARE(FileViewer::fileUri("/a/b-c_d.e~"), QString("file:///a/b-c_d.e~"));
    }

    // A measurement overtaken by a newer list of files is dropped.
    void staleMeasurementIsDropped()
    {
        StoreHarness harness;
        auto store = harness.make(false);
        AppFilesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Starts with no permits, so the first measurement blocks until the release below.
        auto gate = std::make_shared<QSemaphore>();
        // The gate is captured by value, which keeps it alive for a job still waiting when the
        // test ends. The timeout stops a failed test from holding a pool thread forever.
        model.setMeasureForTesting([gate](const std::string& path) -> std::optional<int64_t> {
            if (path == "/first")
                gate->tryAcquire(1, 10000);
            return path == "/first" ? 111 : 222;
        });
        model.setAppState(store.get());
        store->uninstall()->scanForAppFiles(InstalledApp{});
        harness.searches.back().completion({"/first"});
        // Both scans use an equal, empty application, so what differs between them is the list of
        // files.
        store->uninstall()->scanForAppFiles(InstalledApp{});
        harness.searches.back().completion({"/second"});
        QTRY_COMPARE(model.cachedSize("/second"), std::optional<int64_t>(222));
        // The first job is still blocked here, so measuring() follows the newest list and not any
        // job left running.
        QVERIFY(!model.measuring());
        // Only now does the overtaken measurement end; its answer is delivered and must
        // change nothing.
        gate->release();
        // The order matters: the job must finish before its answer is sure to be queued, and only
        // then can sendPostedEvents deliver it.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!model.measuring());
        QCOMPARE(model.cachedSize("/second"), std::optional<int64_t>(222));
        QCOMPARE(model.cachedSize("/first"), std::nullopt);
    }
};

// Supplies an event loop without a GUI, which the waiting checks need. The moc include is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAppFilesModel)
#include "tst_appfilesmodel.moc"
