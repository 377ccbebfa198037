/*
 * Checks the settings view models for general, cleaning and schedule options against a real
 * defaults file inside a test fixture. A test usually seeds stored values, builds the model, calls
 * its setters, and then reads the result both from the model and through a second UserDefaults on
 * the same file, which shows that the change was written. Login item, relaunch, folder dialog and
 * time are replaced by fakes that the tests steer. The captured log is shared by all tests and is
 * emptied before each one.
 */
#include <QSignalSpy>
#include <QtTest>

#include "FakeFolderPicker.h"
#include "LogCapture.h"
#include "ManualDelayScheduler.h"
#include "Models/SearchSensitivity.h"
#include "Platform/LoginItemService.h"
#include "Platform/UserDefaults.h"
#include "Services/NotificationHub.h"
#include "Services/SchedulerService.h"
#include "TestSupport.h"
#include "ViewModels/Settings/CleaningSettingsViewModel.h"
#include "ViewModels/Settings/GeneralSettingsViewModel.h"
#include "ViewModels/Settings/ScheduleSettingsViewModel.h"

using namespace tidvex;

namespace {

// Records the calls in order and gives the same preset answer to both, so one assignment makes
// turning on and turning off fail alike.
class FakeLoginItem final : public LoginItemService {
public:
    // Empty means success; otherwise it holds the error text that ends up in the log line.
    std::optional<QString> failure;
    QStringList calls;
    std::optional<QString> registerItem() override
    {
        calls << "register";
        return failure;
    }
    std::optional<QString> unregisterItem() override
    {
        calls << "unregister";
        return failure;
    }
};

// Stands in for the process functions used by a relaunch and keeps one ordered list of what was
// asked. The functions it hands out capture this object's address, so it must stay in place and
// outlive the model that holds them.
struct Relaunch {
    bool launchable = true;
    std::optional<QString> startError;
    QStringList events;
    AppRelauncher::Environment environment()
    {
        AppRelauncher::Environment e;
        e.programPath = "/opt/tidvex/bin/tidvex";
        // Read when called, not when the environment is built, so a test may change the flag after
        // make().
        e.isLaunchable = [this](const std::string&) { return launchable; };
        e.startDetached = [this](const std::string& program) {
            // Recorded before the result is returned, so a start that fails still appears in the
            // list.
            events << "start " + QString::fromStdString(program);
            return startError;
        };
        e.terminate = [this] { events << "terminate"; };
        return e;
    }
};

// Owns everything a general settings model depends on. The model receives plain pointers into this
// struct, so declare the environment before the model. Inside, fx has to come before defaults,
// because the file path is taken from it during initialisation.
struct GeneralEnv {
    test::Fixture fx;
    UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
    NotificationHub hub;
    FakeLoginItem login;
    Relaunch relaunch;

    // Each call builds a new model over the same stored values, which is how a test imitates
    // reopening the tab.
    std::unique_ptr<GeneralSettingsViewModel> make()
    {
        GeneralSettingsViewModel::Dependencies d;
        d.defaults = &defaults;
        d.hub = &hub;
        d.loginItem = &login;
        d.relaunch = relaunch.environment();
        return std::make_unique<GeneralSettingsViewModel>(std::move(d));
    }
    // Opens the file anew, so a value shows up here only if the first UserDefaults has written it
    // out.
    UserDefaults reread() const { return UserDefaults(defaults.filePath()); }
};

// The cleaning counterpart of GeneralEnv, with the same rule that fx precedes defaults. The picker
// is shared with the model, so a test can change its answer and inspect its requests after the
// model is built.
struct CleaningEnv {
    test::Fixture fx;
    UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
    std::shared_ptr<test::FakeFolderPicker> picker = std::make_shared<test::FakeFolderPicker>();

    std::unique_ptr<CleaningSettingsViewModel> make()
    {
        CleaningSettingsViewModel::Dependencies d;
        d.defaults = &defaults;
        // A fixed home keeps the abbreviated paths and the dialog's start folder independent of
        // the account that runs the tests.
        d.home = "/home/ana";
        d.folderPicker = picker;
        return std::make_unique<CleaningSettingsViewModel>(std::move(d));
    }
    // Reads from the file, not from the model. No value means the key is absent, which differs
    // from a stored list with no entries.
    std::optional<QStringList> storedFolders() const
    {
        return UserDefaults(defaults.filePath()).stringListValue(CleaningSettingsViewModel::excludedFoldersKey);
    }
};

}  // namespace

class TestSettingsModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so the log counts below start
    // from zero.
    void init() { test::clearLog(); }

    // ---- General

    void generalFirstRunShowsTheDefaults()
    {
        GeneralEnv env;
        auto m = env.make();
        QCOMPARE(m->launchAtLogin(), false);
        QCOMPARE(m->sensitivity(), QString("Enhanced"));
        QCOMPARE(m->appLanguageRaw(), QString("system"));
        QCOMPARE(m->languageIndex(), 0);
        QCOMPARE(m->menuBarMonitor(), true);
        QCOMPARE(m->soundEffects(), true);
        QCOMPARE(m->confirmBeforeDelete(), true);
        QCOMPARE(m->languageNeedsRelaunch(), false);
        // Checked after the getters have run, so a getter that saved its default would be caught
        // here.
        QVERIFY(!QFile::exists(env.defaults.filePath()));  // reading writes nothing
        QCOMPARE(m->languageOptions().size(), 6);
        QCOMPARE(m->sensitivityOptions().value(2).toMap().value("description").toString(),
                 QString("Includes company name, entitlements, and team identifier matching."));
    }

    void launchAtLoginRegistersOrRevertsOnFailure()
    {
        GeneralEnv env;
        auto m = env.make();
        m->setLaunchAtLogin(true);
        QCOMPARE(env.login.calls, QStringList{"register"});
        QCOMPARE(env.reread().boolValue(GeneralSettingsViewModel::launchAtLoginKey), std::optional<bool>(true));

        // From here both directions fail. The switch is on and registered at this point.
        env.login.failure = QString("autostart: Permission denied");
        QSignalSpy changed(m.get(), &GeneralSettingsViewModel::settingsChanged);
        m->setLaunchAtLogin(false);
        // The revert is stored directly: one unregister, no second call.
        QCOMPARE(env.login.calls, (QStringList{"register", "unregister"}));
        QCOMPARE(m->launchAtLogin(), true);
        // Only a lower bound, since going off and back on may signal more than once. Without any
        // signal a bound switch would stay drawn as off while the value is on.
        QVERIFY(changed.count() >= 1);

        // The revert has already put the value back to true, yet setting true again still tries to
        // register. That attempt fails and leaves false as the stored value.
        m->setLaunchAtLogin(true);  // turning on fails too: the switch stays off
        QCOMPARE(m->launchAtLogin(), false);
        QCOMPARE(env.reread().boolValue(GeneralSettingsViewModel::launchAtLoginKey), std::optional<bool>(false));
        // The successful first registration logs nothing; each failed attempt adds one line, in
        // order.
        QCOMPARE(test::loggedLines(),
                 (std::vector<std::string>{
                     "error|toggleLaunchAtLogin(_:)|Failed to disable launch at login: autostart: Permission denied",
                     "error|toggleLaunchAtLogin(_:)|Failed to enable launch at login: autostart: Permission denied"}));
    }

    void choosingALanguageStoresItAndShowsTheRelaunchNote()
    {
        GeneralEnv env;
        auto m = env.make();
        QSignalSpy note(m.get(), &GeneralSettingsViewModel::languageNeedsRelaunchChanged);
        // One choice writes two keys: the chosen code, and the language list under
        // appleLanguagesKey.
        m->chooseLanguage("ja");
        QCOMPARE(env.reread().stringValue(Language::appLanguageKey), std::optional<QString>("ja"));
        QCOMPARE(env.reread().stringListValue(Language::appleLanguagesKey), std::optional<QStringList>(QStringList{"ja"}));
        QCOMPARE(m->languageNeedsRelaunch(), true);
        // The enum values double as positions in the option list, so the index can be compared
        // with the enum.
        QCOMPARE(m->languageIndex(), int(AppLanguage::japanese));

        m->chooseLanguageAt(0);
        QCOMPARE(env.reread().stringValue(Language::appLanguageKey), std::optional<QString>("system"));
        // System default removes the list instead of storing one, so no earlier override remains
        // in force.
        QVERIFY(!env.reread().contains(Language::appleLanguagesKey));
        QCOMPARE(m->languageNeedsRelaunch(), true);
        // The second choice finds the flag already true, so two choices give a single signal.
        QCOMPARE(note.count(), 1);

        // A rebuilt tab starts without the note; choosing the shown language shows it again.
        auto rebuilt = env.make();
        QCOMPARE(rebuilt->languageNeedsRelaunch(), false);
        rebuilt->chooseLanguageAt(0);
        QCOMPARE(rebuilt->languageNeedsRelaunch(), true);
        // Unknown codes and indexes change nothing.
        rebuilt->chooseLanguage("fr");
        // There are six options, so 0 to 5 are valid and 6 is the first index past the end.
        rebuilt->chooseLanguageAt(6);
        QCOMPARE(env.reread().stringValue(Language::appLanguageKey), std::optional<QString>("system"));
    }

    void languageShownWithoutAStoredChoiceIsTheCurrentOne()
    {
        GeneralEnv env;
        // No choice is stored under appLanguageKey, so the model falls back to this list and turns
        // the underscore spelling into the hyphenated code it uses.
        env.defaults.set(Language::appleLanguagesKey, QStringList{"zh_Hant"});
        QCOMPARE(env.make()->appLanguageRaw(), QString("zh-Hant"));
        // A stored code that is none of ours shows as System Default.
        env.defaults.set(Language::appLanguageKey, QString("fr"));
        auto m = env.make();
        // The raw getter passes on the stored text unchanged; only selectedLanguage() maps an
        // unknown code to the system entry.
        QCOMPARE(m->appLanguageRaw(), QString("fr"));
        QCOMPARE(m->selectedLanguage(), AppLanguage::system);
    }

    void menuBarSwitchStoresBeforeItPosts()
    {
        GeneralEnv env;
        auto m = env.make();
        std::vector<std::optional<bool>> seen;
        // The listener reads the defaults at the moment it runs, so what it records depends on
        // when the hub delivers, not on when the setter was called.
        connect(&env.hub, &NotificationHub::menuBarMonitorChanged, this, [&] {
            seen.push_back(env.defaults.boolValue(GeneralSettingsViewModel::menuBarMonitorKey));
        });
        m->setMenuBarMonitor(false);
        m->setMenuBarMonitor(true);
        // Runs the event loop until both deliveries have arrived. By then false and true have both
        // been stored, so even the delivery for the first change can read true.
        QTRY_COMPARE(seen.size(), size_t(2));
        // Delivered later, each reads the value stored last.
        QCOMPARE(seen[1], std::optional<bool>(true));
        // A single change with nothing after it: the listener can see false only if the value was
        // stored before the notice was delivered.
        m->setMenuBarMonitor(false);
        QTRY_COMPARE(seen.size(), size_t(3));
        QCOMPARE(seen[2], std::optional<bool>(false));
    }

    void plainSwitchesAndSensitivityStoreAtOnce()
    {
        GeneralEnv env;
        auto m = env.make();
        m->setSoundEffects(false);
        m->setConfirmBeforeDelete(false);
        m->setSensitivity("Deep");
        m->setSensitivity("deep");  // not a raw value: ignored
        // No save step stands between the setters and this read, so each setter has to write the
        // file itself. Had the misspelt value been accepted, it would have replaced "Deep" here.
        const UserDefaults stored = env.reread();
        QCOMPARE(stored.boolValue(GeneralSettingsViewModel::soundEffectsKey), std::optional<bool>(false));
        QCOMPARE(stored.boolValue(GeneralSettingsViewModel::confirmBeforeDeleteKey), std::optional<bool>(false));
        QCOMPARE(stored.stringValue(Sensitivity::settingKey), std::optional<QString>("Deep"));
    }

    void malformedValuesShowDefaultsAreKeptAndLoggedOnce()
    {
        GeneralEnv env;
        env.defaults.set(GeneralSettingsViewModel::soundEffectsKey, QString("yes"));
        env.defaults.set(Sensitivity::settingKey, QString("Paranoid"));
        // Converted to a boolean, 1 would be true, which is also the default. The getter alone
        // cannot show that the integer is refused; the third log line does.
        env.defaults.set(GeneralSettingsViewModel::menuBarMonitorKey, qint64(1));
        auto m = env.make();
        // Nine reads of three bad values must still give three log lines, one for each key and not
        // one for each read.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m->soundEffects(), true);
            QCOMPARE(m->sensitivity(), QString("Enhanced"));
            QCOMPARE(m->menuBarMonitor(), true);
        }
        const auto lines = test::loggedLines();
        QCOMPARE(lines.size(), size_t(3));
        QVERIFY(lines[0].find("Tidvex.SoundEffects holds a value of another type (QString: \"yes\")") != std::string::npos);
        QVERIFY(lines[1].find("an unknown sensitivity \"Paranoid\"") != std::string::npos);
        // Nothing was overwritten by reading.
        QCOMPARE(env.reread().stringValue(GeneralSettingsViewModel::soundEffectsKey), std::optional<QString>("yes"));
        QCOMPARE(env.reread().stringValue(Sensitivity::settingKey), std::optional<QString>("Paranoid"));
    }

    // The events column holds the exact expected order of process calls, so it also shows which
    // calls must not happen.
    void relaunch_data()
    {
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QString>("startError");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("logged");
        QTest::newRow("starts a new instance, then quits")
            << true << QString() << QStringList{"start /opt/tidvex/bin/tidvex", "terminate"} << false;
        // Without a launchable program no start is attempted, and the quit still goes ahead.
        QTest::newRow("nothing to start: only quits") << false << QString() << QStringList{"terminate"} << false;
        // A failed start must not be followed by terminate, or the user would be left with no
        // running instance.
        QTest::newRow("start fails: keeps running")
            << true << QString("No such file or directory") << QStringList{"start /opt/tidvex/bin/tidvex"} << true;
    }

    void relaunch()
    {
        QFETCH(bool, launchable);
        QFETCH(QString, startError);
        QFETCH(QStringList, events);
        QFETCH(bool, logged);
        GeneralEnv env;
        env.relaunch.launchable = launchable;
        // An unset error means the start succeeded, so it is filled only for the row that carries
        // a message.
        if (!startError.isEmpty())
            env.relaunch.startError = startError;
        auto m = env.make();
        m->chooseLanguage("vi");
        m->relaunchApp();
        QCOMPARE(env.relaunch.events, events);
        // Asking for a relaunch does not take the note down, whichever way the attempt ends.
        QCOMPARE(m->languageNeedsRelaunch(), true);
        const auto lines = test::loggedLines();
        if (logged)
            QCOMPARE(lines, std::vector<std::string>{
                                "error|relaunchApp()|Failed to relaunch Tidvex: No such file or directory"});
        else
            QVERIFY(lines.empty());
    }

    // ---- Cleaning

    void cleaningFirstRunShowsTheDefaults()
    {
        CleaningEnv env;
        auto m = env.make();
        QCOMPARE(m->skipHiddenFiles(), true);
        QCOMPARE(m->largeFileThresholdText(), QString("Minimum size: 100 MB"));
        QCOMPARE(m->oldFileMonthsText(), QString("Files older than: 12 months"));
        QCOMPARE(m->excludedFolders(), QStringList());
        QCOMPARE(m->ignoredOrphanText(), QString("Ignored orphans: 0"));
        QCOMPARE(m->canForgetIgnored(), false);
    }

    // Each row is a stored start value, one press up (1) or down (-1), and the value expected in
    // the file. The size moves by 10 within 10 to 1000, the months by 1 within 1 to 60.
    void steppersKeepToTheirRanges_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("months");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("size up by ten") << qint64(100) << 1 << false << qint64(110);
        QTest::newRow("size down by ten") << qint64(100) << -1 << false << qint64(90);
        QTest::newRow("size stops at 1000") << qint64(1000) << 1 << false << qint64(1000);
        QTest::newRow("size stops at 10") << qint64(10) << -1 << false << qint64(10);
        // 995 + 10 = 1005, which is cut to the top.
        QTest::newRow("size off the step reaches the top") << qint64(995) << 1 << false << qint64(1000);
        // The step is applied first and the limits after it: 3 + 10 = 13. Limiting first would
        // give 10 + 10 = 20.
        QTest::newRow("size below the range comes into it") << qint64(3) << 1 << false << qint64(13);
        // One step down is still far above the range, so the limit decides the result.
        QTest::newRow("huge stored size comes down to the top") << qint64(INT64_MAX) << -1 << false << qint64(1000);
        // INT64_MIN + 10 is still negative, so the result is raised to the lower end.
        QTest::newRow("negative size comes up into the range") << qint64(INT64_MIN) << 1 << false << qint64(10);
        QTest::newRow("months up by one") << qint64(12) << 1 << true << qint64(13);
        QTest::newRow("months stop at 60") << qint64(60) << 1 << true << qint64(60);
        QTest::newRow("months stop at 1") << qint64(1) << -1 << true << qint64(1);
    }

    void steppersKeepToTheirRanges()
    {
        QFETCH(qint64, value);
        QFETCH(int, direction);
        QFETCH(bool, months);
        QFETCH(qint64, expected);
        CleaningEnv env;
        // The same flag picks the key here and the stepper below; the two must agree or the test
        // would check a value that nobody changed.
        const char* key = months ? CleaningSettingsViewModel::oldFileMonthsKey : CleaningSettingsViewModel::largeFileThresholdKey;
        env.defaults.set(key, value);
        auto m = env.make();
        if (months)
            m->stepOldFileMonths(direction);
        else
            m->stepLargeFileThreshold(direction);
        QCOMPARE(UserDefaults(env.defaults.filePath()).integerValue(key), std::optional<qint64>(expected));
    }

    void stepperEndsDisableTheirHalf()
    {
        CleaningEnv env;
        // The two settings are seeded at opposite ends, size at its minimum and months at its
        // maximum, so both kinds of limit are covered by one model.
        env.defaults.set(CleaningSettingsViewModel::largeFileThresholdKey, qint64(10));
        env.defaults.set(CleaningSettingsViewModel::oldFileMonthsKey, qint64(60));
        auto m = env.make();
        QVERIFY(!m->canDecreaseThreshold() && m->canIncreaseThreshold());
        QVERIFY(m->canDecreaseMonths() && !m->canIncreaseMonths());
        QCOMPARE(m->largeFileThresholdText(), QString("Minimum size: 10 MB"));
        // A whole number stored as a double reads as the scanner reads it.
        env.defaults.set(CleaningSettingsViewModel::largeFileThresholdKey, 250.0);
        // The value was changed directly in the defaults after the model was built, so this getter
        // must read it afresh and not from a copy.
        QCOMPARE(m->largeFileThresholdMB(), 250);
    }

    void addingFoldersAppendsOnlyNewPathsAndStores()
    {
        CleaningEnv env;
        env.defaults.set(CleaningSettingsViewModel::excludedFoldersKey, QStringList{"/home/ana/Movies"});
        auto m = env.make();
        QCOMPARE(m->excludedFolders(), QStringList{"/home/ana/Movies"});

        // One path is already listed and one comes twice in the same answer. Both kinds of
        // duplicate must go, so three answers add a single entry.
        env.picker->answer = QStringList{"/home/ana/Movies", "/srv/media", "/srv/media"};
        m->addExcludedFolder();
        QCOMPARE(m->excludedFolders(), (QStringList{"/home/ana/Movies", "/srv/media"}));
        QCOMPARE(env.storedFolders(), std::optional<QStringList>(QStringList{"/home/ana/Movies", "/srv/media"}));
        // Several folders at once, opening in the home folder.
        QVERIFY(env.picker->requests.front().multiple);
        QCOMPARE(env.picker->requests.front().startFolder, QStringLiteral("/home/ana"));
        QCOMPARE(env.picker->requests.front().acceptLabel, QStringLiteral("Add Folder…"));

        // Exact text: another spelling of a listed folder is a new entry.
        env.picker->answer = QStringList{"/srv/media/", "/SRV/media"};
        m->addExcludedFolder();
        // Two entries plus two new spellings make four: neither the trailing slash nor the letter
        // case is normalised.
        QCOMPARE(m->excludedFolders().size(), 4);

        // Cancelled: nothing changes and nothing is stored.
        env.defaults.remove(CleaningSettingsViewModel::excludedFoldersKey);
        // An answer without a value stands for a dialog closed without choosing.
        env.picker->answer.reset();
        m->addExcludedFolder();
        // The third request shows that the dialog was really opened and the cancel path taken.
        QCOMPARE(env.picker->requests.size(), size_t(3));
        // Unlike the threshold, the folder list is held by the model: its key was removed above,
        // yet four entries remain. Because the key is gone, any write on cancel would show up in
        // the next check.
        QCOMPARE(m->excludedFolders().size(), 4);
        QCOMPARE(env.storedFolders(), std::nullopt);
    }

    void removingAFolderRemovesEveryCopy()
    {
        CleaningEnv env;
        env.defaults.set(CleaningSettingsViewModel::excludedFoldersKey, QStringList{"/a", "/b", "/a", "/c"});
        auto m = env.make();
        QSignalSpy spy(m.get(), &CleaningSettingsViewModel::excludedFoldersChanged);
        // Removal goes by text and not by position, so both copies leave in one call and with one
        // signal.
        m->removeExcludedFolder("/a");
        QCOMPARE(m->excludedFolders(), (QStringList{"/b", "/c"}));
        QCOMPARE(env.storedFolders(), std::optional<QStringList>(QStringList{"/b", "/c"}));
        m->removeExcludedFolder("/b");
        m->removeExcludedFolder("/c");
        QCOMPARE(m->excludedFolders(), QStringList());
        // Removing the last folder stores a list without entries; the key itself stays.
        QCOMPARE(env.storedFolders(), std::optional<QStringList>(QStringList{}));
        // Three calls, three signals, although the first call removed two entries.
        QCOMPARE(spy.count(), 3);
    }

    void rowsAbbreviateTheHomeFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside home") << "/home/ana/Projects/big" << "~/Projects/big";
        QTest::newRow("home itself") << "/home/ana" << "~";
        // The text starts with "/home/ana", but the match has to end at a path separator. A bare
        // prefix test would show "~bel/x".
        QTest::newRow("sibling sharing the prefix") << "/home/anabel/x" << "/home/anabel/x";
        QTest::newRow("outside") << "/srv/media" << "/srv/media";
    }

    void rowsAbbreviateTheHomeFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        CleaningEnv env;
        env.defaults.set(CleaningSettingsViewModel::excludedFoldersKey, QStringList{path});
        // The temporary model lives only to the end of this statement; the map is a copy and stays
        // valid.
        const QVariantMap row = env.make()->excludedFolderRows().value(0).toMap();
        QCOMPARE(row.value("displayPath").toString(), shown);
        QCOMPARE(row.value("path").toString(), path);  // the tooltip's full path
    }

    void forgetIgnoredRemovesTheList()
    {
        CleaningEnv env;
        env.defaults.set(CleaningSettingsViewModel::ignoredOrphansKey, QStringList{"/x/a", "/x/b"});
        auto m = env.make();
        QCOMPARE(m->ignoredOrphanText(), QString("Ignored orphans: 2"));
        QVERIFY(m->canForgetIgnored());
        QSignalSpy spy(m.get(), &CleaningSettingsViewModel::ignoredOrphansChanged);
        m->forgetIgnored();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m->ignoredOrphanCount(), 0);
        QVERIFY(!m->canForgetIgnored());
        // Here the key is removed altogether, whereas emptying the folder list leaves its key
        // behind.
        QVERIFY(!UserDefaults(env.defaults.filePath()).contains(CleaningSettingsViewModel::ignoredOrphansKey));

        // An empty list or a value of another type counts 0 and leaves the button off.
        env.defaults.set(CleaningSettingsViewModel::ignoredOrphansKey, QStringList{});
        // The model reads the ignored list on each call, so a direct change in the defaults shows
        // without rebuilding it.
        QVERIFY(!m->canForgetIgnored());
        env.defaults.set(CleaningSettingsViewModel::ignoredOrphansKey, QString("/x/a"));
        QCOMPARE(m->ignoredOrphanCount(), 0);
        QVERIFY(!m->canForgetIgnored());
    }

    void malformedFolderListShowsEmptyUntilChanged()
    {
        CleaningEnv env;
        env.defaults.set(CleaningSettingsViewModel::excludedFoldersKey, QString("/not/a/list"));
        auto m = env.make();
        QCOMPARE(m->excludedFolders(), QStringList());
        // Building the model and reading the list together report the bad value once.
        QCOMPARE(test::loggedEntries().size(), size_t(1));
        // The empty list is only what is shown; the stored text stays as it was until the user
        // edits the folders.
        QCOMPARE(UserDefaults(env.defaults.filePath()).stringValue(CleaningSettingsViewModel::excludedFoldersKey),
                 std::optional<QString>("/not/a/list"));
    }

    // ---- Schedule

    void scheduleEditsReplaceAndSaveTheConfiguration()
    {
        // The scheduler works on defaults and clock, and the model on the scheduler, so they are
        // declared in that order and destroyed in reverse.
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::ManualDelayScheduler clock;
        SchedulerService scheduler(defaults, clock);
        ScheduleSettingsViewModel m;
        m.setScheduler(&scheduler);
        // Gives the model the same manual time the scheduler uses, so the last run text never
        // depends on the real clock.
        m.setClock([&] { return clock.now(); });
        QCOMPARE(m.isEnabled(), false);
        QCOMPARE(m.intervalIndex(), int(ScheduleInterval::daily));
        QCOMPARE(m.notifyOnCompletion(), true);
        QCOMPARE(m.formattedLastRun(), QString("Never"));
        QCOMPARE(m.intervalTitles(), (QStringList{"Every Hour", "Every 3 Hours", "Every 6 Hours", "Every 12 Hours",
                                                  "Daily", "Weekly", "Every 2 Weeks", "Monthly"}));

        // Attached after the setup, so only the edits below are counted.
        QSignalSpy spy(&m, &ScheduleSettingsViewModel::configChanged);
        m.setIsEnabled(true);
        m.setIntervalIndex(int(ScheduleInterval::weekly));
        m.setAutoClean(true);
        m.setNotifyOnCompletion(false);
        // Eight titles make 0 to 7 the valid range. Five setter calls therefore give four signals.
        m.setIntervalIndex(8);  // out of range: ignored
        QCOMPARE(spy.count(), 4);

        // Starts from a default configuration and changes just the four edited settings, then
        // serves for both the live and the saved comparison.
        ScheduleConfig expected;
        expected.isEnabled = true;
        expected.interval = ScheduleInterval::weekly;
        expected.autoClean = true;
        expected.notifyOnCompletion = false;
        QCOMPARE(scheduler.config(), expected);
        const auto saved = UserDefaults(defaults.filePath()).dataValue(SchedulerService::configKey);
        // QVERIFY leaves the test on failure, so the dereference below is reached only with data
        // present.
        QVERIFY(saved);
        QCOMPARE(ScheduleConfig::fromJson(*saved), std::optional<ScheduleConfig>(expected));
        // Switching on arms nothing: that waits for the next launch.
        QVERIFY(!scheduler.isArmed());

        // Switching off has to be saved like any other edit, or the schedule would come back on at
        // the next launch.
        m.setIsEnabled(false);
        QCOMPARE(ScheduleConfig::fromJson(*UserDefaults(defaults.filePath()).dataValue(SchedulerService::configKey))
                     ->isEnabled,
                 false);
    }

    void scheduleFollowsTheSchedulersOwnChanges()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::ManualDelayScheduler clock;
        // Has to be in the defaults before the scheduler is built and started; otherwise it would
        // begin with the schedule switched off.
        ScheduleConfig stored;
        stored.isEnabled = true;
        stored.interval = ScheduleInterval::hours1;
        defaults.set(SchedulerService::configKey, stored.toJson());
        SchedulerService scheduler(defaults, clock);
        // Plays the part of an app launch, where an enabled schedule is armed.
        scheduler.start();
        ScheduleSettingsViewModel m;
        m.setScheduler(&scheduler);
        m.setClock([&] { return clock.now(); });
        QSignalSpy spy(&m, &ScheduleSettingsViewModel::configChanged);
        // The extra minute carries the clock safely past the one hour interval. The signal is
        // checked right after this call without waiting, so it must arrive while the clock
        // advances.
        clock.advance(std::chrono::hours(1) + std::chrono::minutes(1));  // a run falls due
        QVERIFY(spy.count() > 0);
        QVERIFY(m.formattedLastRun() != QString("Never"));
        // Edits keep the scheduler's run dates.
        const auto next = scheduler.config().nextRunDate;
        // An edit replaces the whole configuration, so it must start from the scheduler's current
        // one. A copy taken before the run would bring back the old next run date.
        m.setAutoClean(true);
        QCOMPARE(scheduler.config().nextRunDate, next);
    }
};

// Creates only a core application: the queued notices and timed waits get an event loop, and no
// display is needed. The include after it brings in the moc output, which a Q_OBJECT class defined
// in a source file requires.
QTEST_GUILESS_MAIN(TestSettingsModels)
#include "tst_settingsmodels.moc"
