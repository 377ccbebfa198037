// Runner of the Qt Quick tests of the main window (qml_window/): each test gets a store
// built on fakes through the context property `harness`.
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTranslator>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "FakeStoreEngines.h"
#include "Platform/Localization.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"
#include "ViewModels/MainWindowViewModel.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

namespace {

using namespace tidvex;

// Notes the pointer moving in a window.
class PointerWatch : public QObject {
public:
    PointerWatch(QWindow* window, bool* seen) : m_window(window), m_seen(seen) { window->installEventFilter(this); }
    ~PointerWatch() override { m_window->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            *m_seen = true;
        return false;
    }

private:
    QWindow* m_window;
    bool* m_seen;
};

class WindowHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(tidvex::AppState* store READ store NOTIFY storeChanged)

public:
    WindowHarness()
    {
        MainWindowViewModel::smartScanFlag() = {[this] { return m_flag; }, [this](bool v) { m_flag = v; }};
        reset();
    }
    AppState* store() const { return m_store.get(); }

    Q_INVOKABLE void reset()
    {
        m_store.reset();
        m_env = std::make_unique<test::StoreHarness>();
        m_store = m_env->make(false);
        m_flag = false;
        Q_EMIT storeChanged();
    }
    Q_INVOKABLE void setAccess(bool granted) { m_env->access = granted; }
    // One User Cache item that the clean cannot remove: refused for lack of permission
    // (with the administrator prompt cancelled) or busy.
    Q_INVOKABLE void prepareFailingClean(bool permissionDenied)
    {
        m_env->scan->set(test::resultOf(CleaningCategory::userCache,
                                        {test::junkItem("/c/stuck.cache", 10, CleaningCategory::userCache)}));
        if (permissionDenied) {
            m_env->cleaner->denied = {"/c/stuck.cache"};
            m_env->cleaner->adminCancels = true;
        } else {
            m_env->cleaner->failing = {"/c/stuck.cache"};
        }
    }
    // The volume the scanner reports from now on; set it while no scan or disk read runs,
    // then call the store's loadDiskInfo().
    Q_INVOKABLE void setDisk(qint64 total, qint64 used, qint64 free) { m_env->scan->disk = {total, free, used, 0}; }
    // A folder for Space Lens to scan: Docs/Sub/deep.bin and notes.txt.
    Q_INVOKABLE QString makeLensFolder()
    {
        m_env->fx.file("lens/Docs/Sub/deep.bin", 2000);
        m_env->fx.file("lens/notes.txt", 1000);
        return QString::fromStdString(m_env->fx.path("lens"));
    }
    Q_INVOKABLE bool isRequestingAccess() const { return m_env->coordinator->isRequesting(); }
    Q_INVOKABLE int scans() const { return m_env->scan->scans.load(); }
    Q_INVOKABLE void setSmartScanFlag(bool on) { m_flag = on; }
    // A key typed into `window` (a second window, which the test case's own key events do
    // not reach), through the shortcut map like a real key.
    Q_INVOKABLE void typeKey(QWindow* window, int key, int modifiers = 0)
    {
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    Q_INVOKABLE bool smartScanFlag() const { return m_flag; }
    Q_INVOKABLE bool isExposed(QWindow* window) const { return window && window->isExposed(); }
    // Where the window manager put `window` with its frame, and the screen's area left by
    // the panels.
    Q_INVOKABLE QRect frameGeometry(QWindow* window) const { return window ? window->frameGeometry() : QRect(); }
    Q_INVOKABLE QRect availableGeometry(QWindow* window) const
    {
        return window && window->screen() ? window->screen()->availableGeometry() : QRect();
    }
    Q_INVOKABLE bool hasFocus(QWindow* window) const { return window && QGuiApplication::focusWindow() == window; }
    // Moves the real pointer into `window` and waits until the window has seen it: the display
    // then counts the program as in use now, as a window manager asks of a window that wants
    // to come forward (typeKey's keys are made up inside the program and carry no such time).
    Q_INVOKABLE bool movePointerInto(QWindow* window)
    {
        bool seen = false;
        PointerWatch watch(window, &seen);
        QCursor::setPos(window->screen(), window->geometry().center());
        return QTest::qWaitFor([&] { return seen; }, 3000);
    }
    // Waits until the window manager has handled every request made of it before this call:
    // it answers a frame extents request for a window of ours, and takes requests in turn.
    // False when it did not answer within a few seconds, or off an X display.
    Q_INVOKABLE bool windowManagerCaughtUp() const
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return false;
        xcb_connection_t* connection = x11->connection();
        const auto atom = [connection](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return atom;
        };
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_window_t probe = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = probe;
        request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection);
        const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
        const bool answered = QTest::qWaitFor(
            [&] {
                xcb_get_property_reply_t* reply = xcb_get_property_reply(
                    connection, xcb_get_property(connection, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
                const bool set = reply && xcb_get_property_value_length(reply) > 0;
                std::free(reply);
                return set;
            },
            5000);
        xcb_destroy_window(connection, probe);
        xcb_flush(connection);
        return answered;
    }
    // What the display shows where `window` is (read back from the X server, as a screenshot
    // tool would) against what the window rendered: `agreement` is the share of pixels that
    // match, `colours` the number of distinct colours on screen there (1 for a black window).
    Q_INVOKABLE QVariantMap onScreen(QQuickWindow* window) const
    {
        const QImage scene = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect area = window->geometry();
        const QImage shown = window->screen()
                                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .scaled(scene.size());
        qint64 matching = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < scene.height(); ++y) {
            for (int x = 0; x < scene.width(); ++x) {
                const QRgb a = scene.pixel(x, y);
                const QRgb b = shown.pixel(x, y);
                colours.insert(b);
                if (qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8)
                    ++matching;
            }
        }
        const qint64 total = qint64(scene.width()) * scene.height();
        return {{QStringLiteral("agreement"), total ? double(matching) / double(total) : 0.0},
                {QStringLiteral("colours"), int(colours.size())}};
    }

    // Where the display shows dark pixels (a text's, not an arc's or a glow's) inside `area` of
    // `window`, in the window's own coordinates; empty when there are none.
    Q_INVOKABLE QRectF darkPixelsOnScreen(QQuickWindow* window, const QRectF& area) const
    {
        const QRect geometry = window->geometry();
        const QImage shown = window->screen()
                                 ->grabWindow(0, geometry.x(), geometry.y(), geometry.width(), geometry.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .scaled(geometry.size());
        const QRect inside = area.toAlignedRect().intersected(shown.rect());
        QRect dark;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(shown.pixel(x, y)) < 80)
                    dark |= QRect(x, y, 1, 1);
        return dark;
    }

    void setEngine(QQmlEngine* engine) { m_engine = engine; }
    // The interface in `language` ("ja", "vi", ...: its table over the English plural forms,
    // as a launch in that language has it; "en" is English again), the texts looked up anew.
    Q_INVOKABLE bool setLanguage(const QString& language)
    {
        for (const auto& translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
        m_translators.clear();
        const QStringList tables = language == "en" ? QStringList{"en"} : QStringList{"en", language};
        for (const QString& name : tables) {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(QStringLiteral(":/i18n/tidvex_%1.qm").arg(name)))
                return false;
            QCoreApplication::installTranslator(translator.get());
            m_translators.push_back(std::move(translator));
        }
        setFormattingLocale(language);
        if (m_engine)
            m_engine->retranslate();
        return true;
    }

Q_SIGNALS:
    void storeChanged();

private:
    QQmlEngine* m_engine = nullptr;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    std::unique_ptr<test::StoreHarness> m_env;
    std::unique_ptr<AppState> m_store;
    bool m_flag = false;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { test::useFreshStandardDefaults(QStringLiteral("quicktest-window")); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_harness = std::make_unique<WindowHarness>();
        m_harness->setEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), m_harness.get());
    }
    void cleanupTestCase() { m_harness.reset(); }

private:
    std::unique_ptr<WindowHarness> m_harness;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(tidvex_window_views, Setup)

#include "window_quicktest_main.moc"
