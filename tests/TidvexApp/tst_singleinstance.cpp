#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "Paths/Paths.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserDefaults.h"
#include "Services/NotificationHub.h"
#include "TestSupport.h"
#include "TidvexApp/AppDelegate.h"
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"

using namespace tidvex;

namespace {

// A session bus of the test's own, so no real copy of the program is ever reached.
class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!m_daemon.waitForStarted(10000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(address, name); }

    QString address;

private:
    QProcess m_daemon;
};

struct Launch {
    int status = -1;
    QString err;
};

}  // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;
    test::Fixture m_fx;

    // The built program, started as a user or a file manager would, on the private bus.
    // Waits with the event loop running, so this process can answer a hand-over.
    Launch launch(const QStringList& arguments, const QString& folder = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(m_fx.path("home")));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_fx.path("home/.config")));
        env.insert("TIDVEX_SYSTEM_ROOT", QString::fromStdString(m_fx.path("system")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_fx.path("runtime")));
        process.setProcessEnvironment(env);
        if (!folder.isEmpty())
            process.setWorkingDirectory(folder);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QString::fromStdString(test::binaryDir() + "/tidvex"), arguments);
        if (!finished.wait(60000)) {
            // A launch that did not hand over runs a window of its own.
            process.kill();
            process.waitForFinished(5000);
            return {};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(!m_bus->address.isEmpty(), "dbus-daemon did not start");
        m_fx.mkdir("home/.config");
        m_fx.mkdir("system");
        QVERIFY(QFile::setPermissions(QString::fromStdString(m_fx.mkdir("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_fx.mkdir("home/Applications/Notebook.app/Contents");
        m_fx.write("home/notes.txt", "text");
    }
    void cleanupTestCase() { m_bus.reset(); }
    void init() { ExternalUninstallBuffer::pendingPath.reset(); }

    // The running copy (this process, with the real delegate) takes what a second launch of
    // the program is given; the second launch ends with status 0 and shows what the copy
    // answered. Paths are checked by the running copy as its own arguments would be.
    void secondLaunchHandsItsArgumentsToTheRunningCopy_data()
    {
        QTest::addColumn<QStringList>("arguments");  // "@" stands for the fixture's root
        QTest::addColumn<QString>("folder");  // the launch's current folder, fixture-relative
        QTest::addColumn<QString>("parked");  // fixture-relative; "" for nothing
        QTest::addColumn<QString>("err");
        const QString refused = QString::fromLatin1(AppDelegate::noApplicationError) + "\n";
        QTest::newRow("absolute bundle") << QStringList{"@/home/Applications/Notebook.app"} << "home"
                                         << "home/Applications/Notebook.app"
                                         << "";
        QTest::newRow("relative bundle") << QStringList{"Applications/Notebook.app/"} << "home"
                                         << "home/Applications/Notebook.app"
                                         << "";
        QTest::newRow("file URL") << QStringList{"file://@/home/Applications/Notebook.app"} << "home"
                                  << "home/Applications/Notebook.app"
                                  << "";
        QTest::newRow("text file, then bundle")
            << QStringList{"notes.txt", "@/home/Applications/Notebook.app"} << "home"
            << "home/Applications/Notebook.app"
            << "";
        QTest::newRow("not a bundle") << QStringList{"notes.txt"} << "home"
                                      << "" << refused;
        // A word that is no command word is a path like any other, never run.
        QTest::newRow("a word") << QStringList{"uninstall"} << "home"
                                << "" << refused;
        QTest::newRow("nothing") << QStringList{} << "home"
                                 << ""
                                 << "";
    }
    void secondLaunchHandsItsArgumentsToTheRunningCopy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(QString, parked);
        QFETCH(QString, err);
        for (QString& argument : arguments)
            argument.replace("@", QString::fromStdString(m_fx.root()));

        UserDefaults defaults(QString::fromStdString(m_fx.path("defaults.json")));
        NotificationHub hub;
        int activations = 0;
        AppDelegate::Dependencies d;
        d.defaults = &defaults;
        d.hub = &hub;
        d.registerForFullDiskAccess = [] {};
        d.activate = [&activations] { ++activations; };
        AppDelegate delegate(std::move(d));
        QSignalSpy posts(&hub, &NotificationHub::externalUninstall);

        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("running"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        QStringList received;
        running.setHandler([&](const QStringList& handed) {
            received = handed;
            return delegate.handOver(handed);
        });

        const Launch second = launch(arguments, QString::fromStdString(m_fx.path(folder.toStdString())));
        QCOMPARE(second.status, 0);
        QCOMPARE(second.err, err);
        QCOMPARE(received.size(), arguments.size());
        if (parked.isEmpty()) {
            QVERIFY(!ExternalUninstallBuffer::pendingPath);
        } else {
            const std::string path = m_fx.path(parked.toStdString());
            QCOMPARE(ExternalUninstallBuffer::pendingPath, std::optional<std::string>(path));
            QTRY_COMPARE(posts.size(), 1);
            QCOMPARE(posts.first().first().toMap().value("path").toString(), QString::fromStdString(path));
        }
        // Brought to the front whenever there was no error.
        QCOMPARE(activations, err.isEmpty() ? 1 : 0);
    }

    // A hand-over that comes before the running copy is ready waits for it.
    void handOverWaitsForTheHandler()
    {
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("early"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        QDBusConnection other = m_bus->connect("early-caller");
        QDBusMessage call = QDBusMessage::createMethodCall(running.serviceName(), running.objectPath(),
                                                           running.serviceName(), SingleInstance::methodName);
        call << QStringList{"/x/A.app"};
        QDBusPendingCall pending = other.asyncCall(call);
        QDBusPendingCallWatcher watcher(pending);
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        // Arrived with no handler set: it stays unanswered.
        QTRY_COMPARE(running.waitingHandOvers(), 1);
        QVERIFY(!pending.isFinished());
        QStringList received;
        running.setHandler([&](const QStringList& handed) {
            received = handed;
            return QStringLiteral("taken");
        });
        QVERIFY(answered.wait(10000));
        QVERIFY(!pending.isError());
        QCOMPARE(pending.reply().arguments().value(0).toString(), QString("taken"));
        QCOMPARE(received, QStringList{"/x/A.app"});
        QDBusConnection::disconnectFromBus("early-caller");
    }

    // The command words do not go near the bus: they run while a copy is running.
    void commandWordsRunBesideTheRunningCopy()
    {
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("words"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        int handed = 0;
        running.setHandler([&](const QStringList&) {
            ++handed;
            return QString();
        });
        const Launch version = launch({"version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(handed, 0);
    }

    // A copy that gives its name up (a relaunch) leaves it to the next one; a launch without
    // a session bus runs on its own.
    void nameIsReleasedForARelaunchAndNoBusMeansAlone()
    {
        const QString id = QString::fromStdString(paths::applicationId());
        SingleInstance first(id, m_bus->connect("first"));
        QCOMPARE(first.start({}), SingleInstance::Role::primary);
        SingleInstance::releaseRunning();
        QVERIFY(!m_bus->connect("watcher").interface()->isServiceRegistered(id).value());
        SingleInstance next(id, m_bus->connect("next"));
        QCOMPARE(next.start({}), SingleInstance::Role::primary);
        QVERIFY(m_bus->connect("watcher").interface()->isServiceRegistered(id).value());

        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + QString::fromStdString(m_fx.path("no-bus")), "none");
        SingleInstance alone(id, none);
        QCOMPARE(alone.start({"/x/A.app"}), SingleInstance::Role::alone);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
