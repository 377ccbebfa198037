// Runner of the Qt Quick tests of the permission sheet (qml_permission/): each test gets a
// coordinator on fakes and a manual clock through the context property `harness`; the
// sheet's outside effects (settings URL, reveal, relaunch, haptics) are recorded in order.
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <atomic>
#include <memory>
#include <mutex>

#include "ManualDelayScheduler.h"
#include "Platform/UserDefaults.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "Services/Haptics.h"
#include "QuickItemSearch.h"
#include "TestSupport.h"

// Runs a real PermissionCoordinator whose access answers, outside effects and time are controlled
// by the test. PermissionHarness also installs its own FullDiskAccessManager and haptics player as
// the shared ones, so effects that go through those land in the same log. A test opens a request,
// changes the access answers, moves the clock with advance(), lets probes end with finishProbes(),
// and then compares log() and retries(). The harness puts the earlier manager and player back when
// it is destroyed.
Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

namespace {

using namespace tidvex;

class PermissionHarness : public QObject, public Haptics::Player {
    Q_OBJECT
    Q_PROPERTY(tidvex::PermissionCoordinator* coordinator READ coordinator NOTIFY coordinatorChanged)

public:
    PermissionHarness()
    {
        FullDiskAccessManager::Environment environment;
        environment.startDetached = [this](const std::string&) {
            record("relaunch");
            return true;
        };
        environment.terminate = [this] { record("terminate"); };
        // Logged as "revealApp", while the coordinator's own service logs "reveal", so a test can
        // tell which route was taken.
        environment.reveal = [this](const std::string&) { record("revealApp"); };
        m_manager = std::make_unique<FullDiskAccessManager>(environment);
        m_previousManager = FullDiskAccessManager::setSharedForTesting(m_manager.get());
        m_previousPlayer = Haptics::setPlayer(this);
        reset();
    }
    ~PermissionHarness() override
    {
        // The coordinator goes first, while everything its services use is still there. The shared
        // manager is then put back before m_manager is destroyed with the members; otherwise the
        // shared pointer would be left pointing at a dead object.
        m_coordinator.reset();
        FullDiskAccessManager::setSharedForTesting(m_previousManager);
        Haptics::setPlayer(m_previousPlayer);
    }

    PermissionCoordinator* coordinator() const { return m_coordinator.get(); }

    Q_INVOKABLE void reset()
    {
        // Dropped before the log is cleared, so nothing the old coordinator records while it is
        // destroyed shows up in the next test. The clock is not replaced: the new coordinator
        // continues on the same one.
        m_coordinator.reset();
        m_access = false;
        m_freshAccess = false;
        m_retries = 0;
        {
            std::lock_guard lock(m_mutex);
            m_log.clear();
        }
        PermissionCoordinator::Services services;
        services.hasFullDiskAccess = [this] { return m_access.load(); };
        services.hasFullDiskAccessInFreshProcess = [this] { return m_freshAccess.load(); };
        services.openUrl = [this](const QString&) { record("openUrl"); };
        services.revealAppInFinder = [this] { record("reveal"); };
        services.resetFullDiskAccess = [this] {
            record("reset");
            return true;
        };
        services.triggerRegistration = [this] { record("registration"); };
        // Uses the same word as performLevelChange(), so the log shows a level change the same way
        // whether it came through this service or through the shared player.
        services.playHaptic = [this] { record("levelChange"); };
        m_coordinator = std::make_unique<PermissionCoordinator>(services, m_clock);
        Q_EMIT coordinatorChanged();
    }

    // A cleanup request for `count` failed paths (none: the general request); then the
    // immediate check.
    Q_INVOKABLE void request(int count)
    {
        // Numbered from 1: a count of 2 gives paths for app-1 and app-2. A count of 0 or less
        // leaves the list empty and selects the general prompt.
        QStringList paths;
        for (int i = 1; i <= count; ++i)
            paths << QStringLiteral("/Users/me/Library/Caches/com.example.app-%1/Cache.db").arg(i);
        const auto context = count > 0 ? PermissionCoordinator::PromptContext::cleanup(count)
                                       : PermissionCoordinator::PromptContext::general();
        // The callback only counts, so retries() tells how often the coordinator asked for the
        // failed work to be repeated.
        m_coordinator->requestAccess(context, paths, [this] { ++m_retries; });
        m_clock.advance(std::chrono::milliseconds(0));
    }
    // The two answers are independent: fresh access true with access false plays a grant that only
    // a newly started process can see. Setting one notifies nobody; the coordinator learns of it
    // when it next asks.
    Q_INVOKABLE void setAccess(bool granted) { m_access = granted; }
    Q_INVOKABLE void setFreshAccess(bool granted) { m_freshAccess = granted; }
    Q_INVOKABLE void advance(int milliseconds) { m_clock.advance(std::chrono::milliseconds(milliseconds)); }
    // Lets the access probes running in the background end and delivers their answers.
    Q_INVOKABLE void finishProbes()
    {
        // The order matters: the probes must end before their posted answers can be delivered. The
        // wait covers the whole global pool, not just the probes.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    Q_INVOKABLE int retries() const { return m_retries; }
    Q_INVOKABLE QStringList log()
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    // Clears only the log; access answers and the retry count stay, so a test can look at the
    // effects of a single later step.
    Q_INVOKABLE void clearLog()
    {
        std::lock_guard lock(m_mutex);
        m_log.clear();
    }

    // Haptics::Player
    void performLevelChange() override { record("levelChange"); }
    void performAlignment() override { record("alignment"); }
    // Sounds are left out of the log, so expected logs need not mention them.
    void playSound(const std::string&) override {}

Q_SIGNALS:
    void coordinatorChanged();

private:
    // Common end point of the recorded effects. The lock lets callbacks on another thread append
    // while the test reads, and entries keep the order in which they arrive.
    void record(const QString& what)
    {
        std::lock_guard lock(m_mutex);
        m_log << what;
    }

    // Declared ahead of m_coordinator, which is built on it, so the clock is destroyed later.
    test::ManualDelayScheduler m_clock;
    std::unique_ptr<PermissionCoordinator> m_coordinator;
    std::unique_ptr<FullDiskAccessManager> m_manager;
    FullDiskAccessManager* m_previousManager = nullptr;
    Haptics::Player* m_previousPlayer = nullptr;
    // Atomic because the access probes read these from pool threads while the test sets them.
    std::atomic<bool> m_access{false};
    std::atomic<bool> m_freshAccess{false};
    int m_retries = 0;
    std::mutex m_mutex;
    QStringList m_log;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // Done before an engine or harness exists, so the coordinator starts without settings left
        // by an earlier run.
        test::useFreshStandardDefaults(QStringLiteral("quicktest-permission"));
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_harness = std::make_unique<PermissionHarness>();
        // Set before the test file is loaded, so `harness` resolves from its first binding on. The
        // context only borrows the pointer.
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), m_harness.get());
    }
    // Restores the shared manager and player through the harness destructor while the application
    // is still alive.
    void cleanupTestCase() { m_harness.reset(); }

private:
    std::unique_ptr<PermissionHarness> m_harness;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(tidvex_permission_views, Setup)

#include "permission_quicktest_main.moc"
