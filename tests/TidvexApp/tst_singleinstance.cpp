/*
 * Tests how a second start of the program passes its arguments over D-Bus to the copy that owns
 * the application's name, and how the answer comes back. This process plays the running copy on a
 * private bus. Some cases start the built program as a child process and read its exit status and
 * error output; others send the D-Bus messages themselves, to control their timing and content. In
 * both, a call goes through SingleInstance to the handler set on it, and the handler's text
 * becomes the reply. All cases claim the same application id, so each must leave the name free for
 * the next.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <optional>

#include "Paths/Paths.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserDefaults.h"
#include "PrivateBus.h"
#include "Services/NotificationHub.h"
#include "TestSupport.h"
#include "TidvexApp/AppDelegate.h"
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"

using namespace tidvex;

namespace {

// A running copy from before the platform data: it knows the plain hand-over alone.
class OlderRunningCopy : public QDBusVirtualObject {
public:
    QStringList received;
    // No description is offered; callers here know the method's name and signature beforehand.
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // "as" is the D-Bus signature for one list of strings. Returning false leaves any other
        // call unhandled, and Qt then answers it with an error, which is how a newer copy learns
        // that the platform data is not understood.
        if (message.member() != QLatin1String(SingleInstance::methodName) || message.signature() != "as")
            return false;
        received = message.arguments().value(0).toStringList();
        // The reply carries one string, the same shape a handler's answer has; empty means there
        // is nothing to show.
        connection.send(message.createReply(QVariant(QString())));
        return true;
    }
};

// What a running copy was handed, kept by its handler.
struct Received {
    QStringList arguments;
    // Stays unset until the handler runs, which tells "never called" from "called with an empty
    // activation".
    std::optional<SingleInstance::Activation> activation;
    // The returned function keeps a pointer to this object, so the object must stay where it is
    // for as long as hand-overs can arrive.
    SingleInstance::Handler handler()
    {
        return [this](const QStringList& handed, const SingleInstance::Activation& given) {
            arguments = handed;
            activation = given;
            return QString();
        };
    }
};

// What a finished child process left behind. The status stays -1 when the process timed out or
// crashed, so a comparison with 0 fails in both cases.
struct Launch {
    int status = -1;
    QString err;
};

}  // namespace

// The bus and the fixture's directories are shared by all cases, while each case makes its own
// SingleInstance objects.
class TestSingleInstance : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PrivateBus> m_bus;
    test::Fixture m_fx;

    // The built program, started as a user or a file manager would, on the private bus.
    // Waits with the event loop running, so this process can answer a hand-over.
    Launch launch(const QStringList& arguments, const QString& folder = QString(),
                  const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcess process;
        // Starts from the surrounding environment, then redirects the bus, home, configuration,
        // system root and runtime directory into the fixture, so that the child neither finds the
        // user's real running copy nor touches the user's files.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(m_fx.path("home")));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_fx.path("home/.config")));
        env.insert("TIDVEX_SYSTEM_ROOT", QString::fromStdString(m_fx.path("system")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_fx.path("runtime")));
        // A test started from a desktop launcher may carry these itself. They are removed so that
        // a child sees them only when the caller passes them in.
        env.remove("DESKTOP_STARTUP_ID");
        env.remove("XDG_ACTIVATION_TOKEN");
        // Inserted last, so the caller's values win over everything set above.
        env.insert(extra);
        process.setProcessEnvironment(env);
        if (!folder.isEmpty())
            process.setWorkingDirectory(folder);
        // Set up before the start, so that a child which ends quickly cannot be missed.
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QString::fromStdString(test::binaryDir() + "/tidvex"), arguments);
        // A program that cannot be started never emits finished, so that case also ends here after
        // the full minute.
        if (!finished.wait(60000)) {
            // A launch that did not hand over runs a window of its own.
            process.kill();
            // Collects the killed child before the QProcess is destroyed.
            process.waitForFinished(5000);
            return {};
        }
        // The exit code has no meaning after a crash, so -1 replaces it.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    // Builds the tree the rows refer to: a bundle directory with Contents inside, and a plain text
    // file that is no bundle. The bus comes first, as every case needs it.
    void initTestCase()
    {
        m_bus = std::make_unique<test::PrivateBus>();
        QVERIFY2(!m_bus->address.isEmpty(), "dbus-daemon did not start");
        m_fx.mkdir("home/.config");
        m_fx.mkdir("system");
        // A runtime directory is expected to be open to its owner alone, so the default
        // permissions are narrowed.
        QVERIFY(QFile::setPermissions(QString::fromStdString(m_fx.mkdir("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_fx.mkdir("home/Applications/Notebook.app/Contents");
        m_fx.write("home/notes.txt", "text");
    }
    void cleanupTestCase() { m_bus.reset(); }
    // The parked path is static and outlives a case. Left in place, the path from a bundle row
    // would make a later row that expects nothing fail.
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
        // The program ends the message with a line break on its error output, so the expected text
        // has one too.
        const QString refused = QString::fromLatin1(AppDelegate::noApplicationError) + "\n";
        QTest::newRow("absolute bundle") << QStringList{"@/home/Applications/Notebook.app"} << "home"
                                         << "home/Applications/Notebook.app"
                                         << "";
        // The name is relative to the launch's folder and ends in a slash; the parked path is
        // absolute and has none.
        QTest::newRow("relative bundle") << QStringList{"Applications/Notebook.app/"} << "home"
                                         << "home/Applications/Notebook.app"
                                         << "";
        QTest::newRow("file URL") << QStringList{"file://@/home/Applications/Notebook.app"} << "home"
                                  << "home/Applications/Notebook.app"
                                  << "";
        // An argument that is no bundle does not end the search, and no error is shown once a
        // later one fits.
        QTest::newRow("text file, then bundle")
            << QStringList{"notes.txt", "@/home/Applications/Notebook.app"} << "home"
            << "home/Applications/Notebook.app"
            << "";
        QTest::newRow("not a bundle") << QStringList{"notes.txt"} << "home"
                                      << "" << refused;
        // A word that is no command word is a path like any other, never run.
        QTest::newRow("a word") << QStringList{"uninstall"} << "home"
                                << "" << refused;
        // A launch without arguments parks nothing and is no error, yet it still brings the
        // running copy to the front.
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
        // Counts the requests to come to the front instead of raising a window.
        d.activate = [&activations] { ++activations; };
        AppDelegate delegate(std::move(d));
        QSignalSpy posts(&hub, &NotificationHub::externalUninstall);

        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("running"));
        // Without arguments and with the name free, the instance becomes the owner. Every later
        // step depends on this, since a launch would otherwise find nobody to hand over to.
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        QStringList received;
        // The text handOver() returns is the reply to the second launch, which prints it on its
        // error output. An empty text prints nothing.
        running.setHandler([&](const QStringList& handed, const SingleInstance::Activation&) {
            received = handed;
            return delegate.handOver(handed);
        });

        const Launch second = launch(arguments, QString::fromStdString(m_fx.path(folder.toStdString())));
        // Handing over counts as success even when the running copy refuses the path; the refusal
        // shows in the error text alone.
        QCOMPARE(second.status, 0);
        QCOMPARE(second.err, err);
        // Only the number of entries is compared here; which bundle they lead to is checked
        // through the parked path below.
        QCOMPARE(received.size(), arguments.size());
        if (parked.isEmpty()) {
            QVERIFY(!ExternalUninstallBuffer::pendingPath);
        } else {
            const std::string path = m_fx.path(parked.toStdString());
            QCOMPARE(ExternalUninstallBuffer::pendingPath, std::optional<std::string>(path));
            // The path is parked and also posted on the hub. The post is polled for, so it may
            // arrive a little after the launch has ended.
            QTRY_COMPARE(posts.size(), 1);
            QCOMPARE(posts.first().first().toMap().value("path").toString(), QString::fromStdString(path));
        }
        // Brought to the front whenever there was no error.
        QCOMPARE(activations, err.isEmpty() ? 1 : 0);
    }

    // What the running copy answers reaches the second launch's terminal as names do:
    // escape sequences, BEL and CR each become "?".
    void secondLaunchShowsTheAnswerFiltered()
    {
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("answering"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        running.setHandler([](const QStringList&, const SingleInstance::Activation&) {
            // Besides ESC, BEL and CR the text holds U+202E, which reverses the reading direction,
            // and U+009B, the single-character form of ESC [. That makes six characters to
            // replace.
            return QString::fromUtf8("\x1b]0;owned\x07\x1b[2JNo\rYes \u202eevil\xc2\x9b");
        });
        const Launch second = launch({QString::fromStdString(m_fx.path("home/notes.txt"))});
        QCOMPARE(second.status, 0);
        // One "?" stands for each character, not each byte: U+202E takes three bytes in UTF-8 and
        // U+009B two, yet each gives one mark. The printable rest of a sequence, such as "[2J",
        // remains.
        QCOMPARE(second.err, QString("?]0;owned??[2JNo?Yes ?evil?\n"));
    }

    // A flood of hand-overs leaves the running copy one waiting: each one a later one
    // replaces is answered at once, and the handler is given the latest only.
    void handOversAreCoalescedToTheLatest()
    {
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("flooded"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        // A second connection gives the calls a sender of their own, as a separate process would
        // have.
        QDBusConnection caller = m_bus->connect("flooding");
        constexpr int calls = 5000;
        int answered = 0;
        int failed = 0;
        // A watcher has to live until its reply arrives, or its signal is lost. The vector is
        // declared after the counters and so destroyed before them, which keeps the lambdas from
        // touching dead variables.
        std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers;
        for (int i = 0; i < calls; ++i) {
            QDBusMessage call = QDBusMessage::createMethodCall(running.serviceName(), running.objectPath(),
                                                               running.serviceName(), SingleInstance::methodName);
            call << QStringList{QString("/x/A%1.app").arg(i)};
            watchers.push_back(std::make_unique<QDBusPendingCallWatcher>(caller.asyncCall(call)));
            connect(watchers.back().get(), &QDBusPendingCallWatcher::finished, this,
                    [&](QDBusPendingCallWatcher* w) { ++(w->isError() ? failed : answered); });
        }
        // No handler yet: all but the latest are answered, and one waits.
        QTRY_COMPARE_WITH_TIMEOUT(answered, calls - 1, 30000);
        // Of the 5000 calls 4999 have been answered, and the one left is the last sent, number
        // 4999 counting from zero.
        QCOMPARE(running.waitingHandOvers(), 1);
        QStringList handled;
        // Setting the handler releases the waiting call. Each run appends to the list, so a second
        // run would show as an extra entry in the comparison below.
        running.setHandler([&](const QStringList& handed, const SingleInstance::Activation&) {
            handled << handed;
            return QString();
        });
        QTRY_COMPARE(answered, calls);
        // A replaced call gets an ordinary reply, not a D-Bus error, so its sender ends normally.
        QCOMPARE(failed, 0);
        QCOMPARE(handled, QStringList{QString("/x/A%1.app").arg(calls - 1)});
        QCOMPARE(running.waitingHandOvers(), 0);
        // Qt keeps a named connection open until it is told to drop the name, even after the local
        // object has gone.
        QDBusConnection::disconnectFromBus("flooding");
    }

    // A hand-over that comes before the running copy is ready waits for it; a plain launch
    // meanwhile is answered at once and does not take its place.
    void handOverWaitsForTheHandler()
    {
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("early"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        QDBusConnection other = m_bus->connect("early-caller");
        QDBusMessage call = QDBusMessage::createMethodCall(running.serviceName(), running.objectPath(),
                                                           running.serviceName(), SingleInstance::methodName);
        call << QStringList{"/x/A.app"};
        // The call has to be asynchronous: caller and running copy share this thread, and a
        // blocking call would keep the event loop from serving it.
        QDBusPendingCall pending = other.asyncCall(call);
        QDBusPendingCallWatcher watcher(pending);
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        // Arrived with no handler set: it stays unanswered.
        QTRY_COMPARE(running.waitingHandOvers(), 1);
        QVERIFY(!pending.isFinished());
        QDBusMessage plain = QDBusMessage::createMethodCall(running.serviceName(), running.objectPath(),
                                                            running.serviceName(), SingleInstance::methodName);
        // The empty list is still sent as an argument, so the message keeps the signature of a
        // plain hand-over.
        plain << QStringList{};
        QDBusPendingCall plainCall = other.asyncCall(plain);
        QTRY_VERIFY(plainCall.isFinished());
        QVERIFY(!plainCall.isError());
        // An empty answer tells the plain launch that there is nothing to show.
        QCOMPARE(plainCall.reply().arguments().value(0).toString(), QString());
        // The waiting hand-over is still the earlier one with the path; had the empty list
        // replaced it, the bundle would be lost.
        QCOMPARE(running.waitingHandOvers(), 1);
        QVERIFY(!pending.isFinished());
        QStringList received;
        std::optional<SingleInstance::Activation> activation;
        // The handler's return value goes out as the reply to the call that has been waiting since
        // before the handler was set.
        running.setHandler([&](const QStringList& handed, const SingleInstance::Activation& given) {
            received = handed;
            activation = given;
            return QStringLiteral("taken");
        });
        QVERIFY(answered.wait(10000));
        QVERIFY(!pending.isError());
        QCOMPARE(pending.reply().arguments().value(0).toString(), QString("taken"));
        QCOMPARE(received, QStringList{"/x/A.app"});
        // A caller that knows only the plain hand-over brings no activation.
        QVERIFY(activation && activation->isEmpty());
        QDBusConnection::disconnectFromBus("early-caller");
    }

    // A launcher's startup id and activation token go with the arguments to the running
    // copy; what is not short printable ASCII stays behind.
    void launcherActivationReachesTheRunningCopy_data()
    {
        QTest::addColumn<QString>("startupId");  // the environment; "-" for unset
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("receivedStartupId");
        QTest::addColumn<QString>("receivedToken");
        // Both values are plain printable text without spaces, so they arrive unchanged.
        QTest::newRow("startup id and token") << "launcher-12-host_TIME4242"
                                              << "0f3c-token"
                                              << "launcher-12-host_TIME4242"
                                              << "0f3c-token";
        // The two values are judged separately: the space costs the launch its token, while the
        // startup id still arrives.
        QTest::newRow("token with a space") << "launcher-12-host_TIME4242"
                                            << "0f3c token"
                                            << "launcher-12-host_TIME4242"
                                            << "";
        QTest::newRow("none") << "-"
                              << "-"
                              << ""
                              << "";
    }
    void launcherActivationReachesTheRunningCopy()
    {
        QFETCH(QString, startupId);
        QFETCH(QString, token);
        QFETCH(QString, receivedStartupId);
        QFETCH(QString, receivedToken);
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("activation"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        Received received;
        running.setHandler(received.handler());
        QProcessEnvironment extra;
        // "-" leaves the variable out altogether, which is different from setting it to an empty
        // text.
        if (startupId != "-")
            extra.insert("DESKTOP_STARTUP_ID", startupId);
        if (token != "-")
            extra.insert("XDG_ACTIVATION_TOKEN", token);
        const QString bundle = QString::fromStdString(m_fx.path("home/Applications/Notebook.app"));
        // The bundle's path is absolute, so the launch needs no folder of its own and keeps this
        // process's current one.
        const Launch second = launch({bundle}, QString(), extra);
        QCOMPARE(second.status, 0);
        QCOMPARE(received.arguments, QStringList{bundle});
        // Checked before the activation is read, since the optional is empty if the handler never
        // ran.
        QVERIFY(received.activation);
        QCOMPARE(received.activation->startupId, receivedStartupId);
        QCOMPARE(received.activation->activationToken, receivedToken);
    }

    // The running copy takes platform data from anyone of its user: it keeps only texts
    // launchers make and still takes the arguments.
    void platformDataIsCheckedByTheRunningCopy_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<QString>("startupId");
        QTest::addColumn<QString>("token");
        // Exactly the permitted length. The next row adds one more character to it, so the pair
        // pins the limit as inclusive.
        const QString longest(SingleInstance::Activation::maximumLength, QLatin1Char('t'));
        QTest::newRow("both") << QVariantMap{{"desktop-startup-id", "id_TIME7"}, {"activation-token", "tok"}}
                              << "id_TIME7"
                              << "tok";
        QTest::newRow("longest token") << QVariantMap{{"activation-token", longest}} << "" << longest;
        // Too long a token is dropped whole rather than cut, and the startup id beside it is kept.
        QTest::newRow("token too long") << QVariantMap{{"activation-token", longest + "t"},
                                                       {"desktop-startup-id", "id"}}
                                        << "id"
                                        << "";
        // One line break inside an otherwise acceptable id is enough to drop the whole id.
        QTest::newRow("control character") << QVariantMap{{"desktop-startup-id", "id\n_TIME7"}} << ""
                                           << "";
        QTest::newRow("not ASCII") << QVariantMap{{"activation-token", QString::fromUtf8("t\u00f6ken")}} << ""
                                   << "";
        // The map can carry any type. A number is dropped, not turned into the text "7".
        QTest::newRow("not a text") << QVariantMap{{"desktop-startup-id", 7}} << ""
                                    << "";
        // Keys must match exactly; an unknown one is passed over without failing the call.
        QTest::newRow("other keys") << QVariantMap{{"startup-id", "id"}} << ""
                                    << "";
    }
    void platformDataIsCheckedByTheRunningCopy()
    {
        QFETCH(QVariantMap, data);
        QFETCH(QString, startupId);
        QFETCH(QString, token);
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("checked"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        Received received;
        running.setHandler(received.handler());
        QDBusConnection caller = m_bus->connect("checked-caller");
        // Calls the method directly instead of starting the program, so that the map can hold
        // values of any kind, whatever a launch would have sent.
        QDBusMessage call = QDBusMessage::createMethodCall(
            running.serviceName(), running.objectPath(), running.serviceName(), SingleInstance::platformDataMethodName);
        call << QStringList{"/x/A.app"} << data;
        QDBusPendingCall pending = caller.asyncCall(call);
        QDBusPendingCallWatcher watcher(pending);
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        // The reply is made from the handler's return value, so once it is here the received
        // fields are filled.
        QVERIFY(answered.wait(10000));
        // Rejected platform data must not turn into an error, as the arguments are still to be
        // taken.
        QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
        QCOMPARE(received.arguments, QStringList{"/x/A.app"});
        QVERIFY(received.activation);
        QCOMPARE(received.activation->startupId, startupId);
        QCOMPARE(received.activation->activationToken, token);
        QDBusConnection::disconnectFromBus("checked-caller");
    }

    // A running copy from before the activation is still handed the arguments.
    void handsOverToAnOlderRunningCopy()
    {
        const QString id = QString::fromStdString(paths::applicationId());
        QDBusConnection olderBus = m_bus->connect("older");
        OlderRunningCopy older;
        // The object path is made from the id, with dots turned into slashes: a.b.c becomes
        // /a/b/c. The copy is needed because replace() changes the string in place.
        const QString path = "/" + QString(id).replace('.', '/');
        // The object is registered before the name, so a caller that sees the name also finds
        // something to answer it.
        QVERIFY(olderBus.registerVirtualObject(path, &older, QDBusConnection::SingleNode));
        QVERIFY(olderBus.registerService(id));
        // Also runs when a later check returns early. Otherwise the name would stay taken and the
        // following cases could not become primary. It runs before the older copy is destroyed, so
        // the bus is never left with a dangling object.
        const auto leave = qScopeGuard([&] {
            olderBus.unregisterService(id);
            olderBus.unregisterObject(path);
        });

        // Served from another thread: this one blocks in the hand-over.
        SingleInstance::Role role = SingleInstance::Role::alone;
        // The instance and its connection are created inside the thread that uses them, and the
        // connection is dropped there too.
        QThread* caller = QThread::create([&] {
            SingleInstance newer(id, m_bus->connect("newer"));
            role = newer.start({"/x/A.app"}, nullptr, {"launcher_TIME5", "token"});
            QDBusConnection::disconnectFromBus("newer");
        });
        QSignalSpy done(caller, &QThread::finished);
        caller->start();
        // Waiting this way runs the event loop, which lets this thread answer as the older copy.
        // The role needs no lock, as it is read after the thread has finished.
        QVERIFY(done.wait(30000));
        delete caller;
        // The hand-over counts as done although the older copy cannot take the startup id and
        // token.
        QCOMPARE(role, SingleInstance::Role::handedOver);
        QCOMPARE(older.received, QStringList{"/x/A.app"});
    }

    // The command words do not go near the bus: they run while a copy is running.
    void commandWordsRunBesideTheRunningCopy()
    {
        SingleInstance running(QString::fromStdString(paths::applicationId()), m_bus->connect("words"));
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        int handed = 0;
        running.setHandler([&](const QStringList&, const SingleInstance::Activation&) {
            ++handed;
            return QString();
        });
        // The handler would count a hand-over. Status 0 with a count of zero shows that the child
        // did the work itself.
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
        // Static, so it takes no instance: it gives up the name held by the one running in this
        // process. The first object still exists when the next one claims the name.
        SingleInstance::releaseRunning();
        // Asks the bus itself through a separate connection, rather than relying on what the first
        // instance believes.
        QVERIFY(!m_bus->connect("watcher").interface()->isServiceRegistered(id).value());
        SingleInstance next(id, m_bus->connect("next"));
        QCOMPARE(next.start({}), SingleInstance::Role::primary);
        QVERIFY(m_bus->connect("watcher").interface()->isServiceRegistered(id).value());

        // Nothing listens at this socket path, so the connection is never established, as on a
        // system without a session bus.
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + QString::fromStdString(m_fx.path("no-bus")), "none");
        SingleInstance alone(id, none);
        // Even with arguments to pass on, the instance does not fail; it reports that it is alone
        // and the launch can go on by itself.
        QCOMPARE(alone.start({"/x/A.app"}), SingleInstance::Role::alone);
    }
};

// Runs on a core application without a display; the child processes use the offscreen platform
// instead.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
