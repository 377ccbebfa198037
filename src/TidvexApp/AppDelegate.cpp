#include "TidvexApp/AppDelegate.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/UserDefaults.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Gui/MenuBarController.h"
#include "Services/NotificationHub.h"
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"
#include "Views/MenuBar/SystemMenuBarPlatform.h"

namespace tidvex {
namespace {

void raiseFirstWindow()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !(window->flags() & (Qt::Tool | Qt::Popup | Qt::ToolTip))) {
            window->raise();
            window->requestActivate();
            return;
        }
    }
}

bool anyWindowOnScreen()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !(window->flags() & (Qt::Tool | Qt::Popup | Qt::ToolTip)))
            return true;
    return false;
}

// A local file path from an absolute path or a file: URL; empty for anything else.
QString localPathOf(const QString& entry)
{
    QString path;
    if (entry.startsWith(QLatin1Char('/'))) {
        path = entry;
    } else {
        const QUrl url(entry, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            path = url.toLocalFile();
    }
    // A folder may come with a trailing slash ("Notes.app/"); its extension is the last
    // component's.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

MenuBarController::Dependencies trayDependencies()
{
    MenuBarController::Dependencies d;
    d.platform = std::make_unique<SystemMenuBarPlatform>();
    return d;
}

class TrayMonitorItem final : public AppDelegate::MenuBarItem {
public:
    void teardown() override { m_controller.teardown(); }

private:
    MenuBarController m_controller{trayDependencies()};
};

}  // namespace

AppDelegate::AppDelegate() : AppDelegate(Dependencies{}) {}

AppDelegate::AppDelegate(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      m_defaults(dependencies.defaults ? *dependencies.defaults : UserDefaults::standard()),
      m_hub(dependencies.hub ? *dependencies.hub : NotificationHub::shared()),
      m_deps(std::move(dependencies))
{
    if (!m_deps.registerForFullDiskAccess)
        m_deps.registerForFullDiskAccess = [] { FullDiskAccessManager::shared().triggerRegistration(); };
    if (!m_deps.makeMenuBarItem)
        m_deps.makeMenuBarItem = [] { return std::make_unique<TrayMonitorItem>(); };
    if (!m_deps.activate)
        m_deps.activate = raiseFirstWindow;
    if (!m_deps.isSystemTrayAvailable)
        m_deps.isSystemTrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
}

AppDelegate::~AppDelegate()
{
    if (m_menuBarItem)
        m_menuBarItem->teardown();
}

void AppDelegate::applicationDidFinishLaunching(bool underTestHarness)
{
    // Windows open as windows of their own on Linux; there is no tabbing to turn off.
    m_defaults.registerDefaults({{QString::fromLatin1(menuBarMonitorKey), true}});
    if (!underTestHarness) {
        m_trayAvailable = m_deps.isSystemTrayAvailable();
        syncMenuBarMonitor();
        if (!m_observing) {
            m_observing = true;
            connect(&m_hub, &NotificationHub::menuBarMonitorChanged, this, &AppDelegate::syncMenuBarMonitor);
            // Trays come and go (a panel restarts, an extension is switched on). The
            // StatusNotifierItem watcher appearing or leaving the session bus is seen at
            // once; an XEmbed tray says nothing, so the presence is also asked now and then.
            auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                                    QDBusConnection::sessionBus(),
                                                    QDBusServiceWatcher::WatchForOwnerChange, this);
            connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
                // The new watcher needs a moment to see its hosts.
                QTimer::singleShot(1000, this, &AppDelegate::checkSystemTray);
            });
            auto* timer = new QTimer(this);
            timer->setInterval(systemTrayCheckMilliseconds);
            connect(timer, &QTimer::timeout, this, &AppDelegate::checkSystemTray);
            timer->start();
        }
    }
    m_deps.registerForFullDiskAccess();
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed() const
{
    return !m_defaults.boolValue(QString::fromLatin1(menuBarMonitorKey)).value_or(false);
}

void AppDelegate::checkSystemTray()
{
    const bool available = m_deps.isSystemTrayAvailable();
    if (available == m_trayAvailable)
        return;
    m_trayAvailable = available;
    const bool hadItem = hasMenuBarItem();
    syncMenuBarMonitor();
    if (hadItem && !hasMenuBarItem() && !anyWindowOnScreen())
        Q_EMIT windowNeeded();
}

void AppDelegate::syncMenuBarMonitor()
{
    // Without a tray the item would be invisible, and closing the window would leave a
    // process nobody can reach.
    const bool on = m_trayAvailable && m_defaults.boolValue(QString::fromLatin1(menuBarMonitorKey)).value_or(false);
    if (on && !m_menuBarItem) {
        if (m_deps.makeMenuBarItem)
            m_menuBarItem = m_deps.makeMenuBarItem();
    } else if (!on && m_menuBarItem) {
        m_menuBarItem->teardown();
        m_menuBarItem.reset();
    }
}

std::optional<QString> AppDelegate::uninstallApp(const QStringList& urlsOrPaths)
{
    for (const QString& entry : urlsOrPaths) {
        const QString path = localPathOf(entry);
        if (path.isEmpty() || paths::extension(QFile::encodeName(path).toStdString()) != "app")
            continue;
        m_deps.activate();
        ExternalUninstallBuffer::pendingPath = QFile::encodeName(path).toStdString();
        m_hub.post(QString::fromLatin1(NotificationHub::tidvexExternalUninstall),
                   {{QStringLiteral("path"), path}});
        return std::nullopt;
    }
    return QString::fromLatin1(noApplicationError);
}

QString AppDelegate::handOver(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        m_deps.activate();
        return {};
    }
    return uninstallApp(arguments).value_or(QString());
}

QStringList AppDelegate::handOverCandidates(const QStringList& arguments)
{
    QStringList out;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        // A path typed relative to the current folder; URLs stay as they are.
        const bool hasScheme = QUrl(argument).scheme().size() > 1;
        out << (argument.startsWith(QLatin1Char('/')) || hasScheme ? argument
                                                                  : QDir::current().absoluteFilePath(argument));
    }
    return out;
}

}  // namespace tidvex
