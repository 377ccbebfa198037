// A later launch on a desktop: under a window manager that prevents focus stealing, the
// running copy's window comes to the front over another program's window and the
// uninstaller shows the bundle handed over. Runs on a virtual X display with openbox
// (tools/with-window-manager.sh) and a session bus of its own; the running copy is this
// process with the real window, the later launch the built `tidvex`.
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "FakeStoreEngines.h"
#include "Paths/Paths.h"
#include "Platform/SingleInstance.h"
#include "PrivateBus.h"
#include "QuickItemSearch.h"
#include "Services/NotificationHub.h"
#include "TestSupport.h"
#include "TidvexApp/AppDelegate.h"
#include "TidvexApp/TidvexApp.h"
#include "ViewModels/AppState.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

// The display as a window manager and a launcher see it, on a connection of the test's own.
class ScreenWatcher {
public:
    ScreenWatcher() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Startup notification messages are broadcast to whoever listens on the root window.
        const uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &rootEvents);
        // A window of its own to read the server's clock with.
        m_clock = xcb_generate_id(m_connection);
        const uint32_t clockEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_clock, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &clockEvents);
        xcb_flush(m_connection);
    }
    ~ScreenWatcher() { xcb_disconnect(m_connection); }
    bool isOpen() const { return !xcb_connection_has_error(m_connection); }

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    QByteArray property(xcb_window_t window, const char* name) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply) * (reply->format / 8));
        std::free(reply);
        return value;
    }

    xcb_window_t activeWindow() const
    {
        const QByteArray value = property(m_root, "_NET_ACTIVE_WINDOW");
        return value.size() >= 4 ? *reinterpret_cast<const uint32_t*>(value.constData()) : 0;
    }

    // The window manager's client window of class `wmClass` (its instance or class name), if any.
    xcb_window_t clientOfClass(const QByteArray& wmClass) const
    {
        const QByteArray clients = property(m_root, "_NET_CLIENT_LIST");
        for (qsizetype i = 0; i + 4 <= clients.size(); i += 4) {
            const xcb_window_t window = *reinterpret_cast<const uint32_t*>(clients.constData() + i);
            if (property(window, "WM_CLASS").split('\0').contains(wmClass))
                return window;
        }
        return 0;
    }

    // Asks the window manager to make `window` the active one, as a task bar does (a request
    // it grants, where a newly mapped window may be kept from the focus).
    void activate(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2;  // from a pager or task bar
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

    // The server's time now: the time of a change to a property of the clock window.
    xcb_timestamp_t now()
    {
        const uint32_t value = 0;
        const xcb_atom_t tick = atom("TIDVEX_TEST_CLOCK");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_clock, tick, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            const bool ours = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == m_clock;
            const xcb_timestamp_t time = notify->time;
            keep(event);
            if (ours)
                return time;
        }
        return 0;
    }

    // The startup notification messages broadcast so far, each put together from its pieces.
    QByteArrayList startupMessages()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            keep(event);
        return m_messages;
    }

private:
    void keep(xcb_generic_event_t* event)
    {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->format == 8 && message->type == atom("_NET_STARTUP_INFO_BEGIN"))
                m_piece.clear();
            if (message->format == 8 &&
                (message->type == atom("_NET_STARTUP_INFO_BEGIN") || message->type == atom("_NET_STARTUP_INFO"))) {
                const char* data = reinterpret_cast<const char*>(message->data.data8);
                const qsizetype length = qsizetype(strnlen(data, 20));
                m_piece += QByteArray(data, length);
                if (length < 20)
                    m_messages << m_piece;
            }
        }
        std::free(event);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_window_t m_clock = 0;
    QByteArray m_piece;
    QByteArrayList m_messages;
};

void collectTexts(QQuickItem* item, QStringList& out)
{
    if (!item->isVisible())
        return;
    const QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        out << text.toString();
    for (QQuickItem* child : item->childItems())
        collectTexts(child, out);
}

}  // namespace

class TestHandOverWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PrivateBus> m_bus;
    std::unique_ptr<ScreenWatcher> m_display;
    test::StoreHarness m_h;
    std::unique_ptr<AppState> m_store;
    std::unique_ptr<TidvexApp> m_app;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<SingleInstance> m_running;
    QQuickWindow* m_window = nullptr;
    std::string m_bundle;

    // What the uninstaller's detail pane shows.
    QStringList detailTexts() const
    {
        QQuickItem* pane = test::findItem(m_window->contentItem(), QStringLiteral("detailPane"));
        QStringList texts;
        if (pane && test::shown(pane))
            collectTexts(pane, texts);
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with a window manager (tools/with-window-manager.sh)");
        if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
            QSKIP("xmessage is not installed (x11-utils)");
        m_display = std::make_unique<ScreenWatcher>();
        QVERIFY(m_display->isOpen());
        m_bus = std::make_unique<test::PrivateBus>();
        QVERIFY2(!m_bus->address.isEmpty(), "dbus-daemon did not start");

        m_h.fx.mkdir("home/Applications/Notebook.app/Contents");
        m_bundle = m_h.fx.path("home/Applications/Notebook.app");
        InstalledApp notebook;
        notebook.appName = "Notebook";
        notebook.bundleIdentifier = "com.example.notebook";
        notebook.path = m_bundle;
        m_h.lookupAnswers[m_bundle] = notebook;
        m_h.defaults.set(QStringLiteral("Tidvex.OnboardingComplete"), true);
        m_store = m_h.make(false);
        m_app = std::make_unique<TidvexApp>(m_h.defaults, m_store.get());
        AppDelegate::Dependencies d;
        d.defaults = &m_h.defaults;
        d.registerForFullDiskAccess = [] {};
        d.activate = [] {};
        m_delegate = std::make_unique<AppDelegate>(std::move(d));

        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setInitialProperties({{QStringLiteral("application"), QVariant::fromValue<QObject*>(m_app.get())}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Tidvex/Views/AppWindow.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        m_app->setMainWindow(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_COMPARE_WITH_TIMEOUT(m_display->activeWindow(), xcb_window_t(m_window->winId()), 10000);

        m_running = std::make_unique<SingleInstance>(QString::fromStdString(paths::applicationId()),
                                                     m_bus->connect(QStringLiteral("running")));
        QCOMPARE(m_running->start({}), SingleInstance::Role::primary);
        m_app->takeHandOvers(*m_running, *m_delegate);
    }

    void cleanupTestCase()
    {
        m_running.reset();
        m_engine.reset();
        m_bus.reset();
    }

    // Another program's window has the focus when `tidvex` is launched again: Tidvex's
    // window is the active one afterwards, with the bundle in the uninstaller when one was
    // given. Launched as a launcher does, with a startup id carrying the time of the user's
    // request (the launch's sequence is then completed), and as from a terminal, without.
    void laterLaunchBringsTheWindowToTheFront_data()
    {
        QTest::addColumn<bool>("fromLauncher");
        QTest::addColumn<bool>("withBundle");
        QTest::newRow("from a terminal, no arguments") << false << false;
        QTest::newRow("from a launcher, with a bundle") << true << true;
    }
    void laterLaunchBringsTheWindowToTheFront()
    {
        QFETCH(bool, fromLauncher);
        QFETCH(bool, withBundle);
        const xcb_window_t tidvexWindow = xcb_window_t(m_window->winId());
        QVERIFY(!detailTexts().contains(QStringLiteral("Notebook")));

        // The other program's window goes by a name of this row's own: an earlier row's may
        // still be listed by the window manager while its program ends.
        static int launches = 0;
        const QByteArray otherName = "tidvex-test-other-" + QByteArray::number(++launches);
        QProcess other;
        const QStringList otherArguments{QStringLiteral("-name"), QString::fromLatin1(otherName),
                                         QStringLiteral("-geometry"), QStringLiteral("+400+300"),
                                         QStringLiteral("another program")};
        other.start(QStringLiteral("xmessage"), otherArguments);
        QVERIFY(other.waitForStarted(10000));
        const auto closeOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished(5000);
        });
        // The other program's window takes the focus: on a loaded machine the window manager
        // may keep a new window from it, so it is asked to, as a task bar would.
        xcb_window_t otherWindow = 0;
        QVERIFY2(QTest::qWaitFor([&] { return (otherWindow = m_display->clientOfClass(otherName)) != 0; }, 20000),
                 "the other program's window was not listed");
        m_display->activate(otherWindow);
        QTRY_VERIFY_WITH_TIMEOUT(m_display->activeWindow() == otherWindow, 10000);
        QTRY_VERIFY(!m_window->isActive());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address);
        env.insert(QStringLiteral("HOME"), QString::fromStdString(m_h.fx.path("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(m_h.fx.path("home/.config")));
        env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        const QString startupId =
            QStringLiteral("launcher-%1-test_TIME%2").arg(QCoreApplication::applicationPid()).arg(m_display->now());
        if (fromLauncher)
            env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);
        QProcess second;
        second.setProcessEnvironment(env);
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QString::fromStdString(test::binaryDir() + "/tidvex"),
                     withBundle ? QStringList{QString::fromStdString(m_bundle)} : QStringList{});
        QVERIFY2(finished.wait(60000), "the later launch did not end: it did not hand over");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(m_display->activeWindow(), tidvexWindow, 10000);
        QTRY_VERIFY(m_window->isActive());
        if (withBundle)
            QTRY_VERIFY2_WITH_TIMEOUT(detailTexts().contains(QStringLiteral("Notebook")),
                                      qPrintable(detailTexts().join(" | ")), 10000);
        if (fromLauncher) {
            QCOMPARE(m_display->property(tidvexWindow, "_NET_STARTUP_ID"), startupId.toLatin1());
            const QByteArray removal = "remove: ID=\"" + startupId.toLatin1() + "\"";
            QTRY_VERIFY2(m_display->startupMessages().contains(removal),
                         qPrintable(m_display->startupMessages().join(" | ")));
        }
    }
};

QTEST_MAIN(TestHandOverWindow)
#include "tst_handover_window.moc"
