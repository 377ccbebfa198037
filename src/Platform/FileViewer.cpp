/*
 * Shows items in the file manager and falls back to opening their folder when that fails.
 * revealItems() takes a test handler if one is set; otherwise it takes a Desktop, calls showItems,
 * and on an error calls openFolder from the callback. If that fails as well, a message goes out as
 * a signal of failures(). In these callbacks an empty string means success. The handler and the
 * Desktop override are statics guarded by one mutex.
 */
#include "Platform/FileViewer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <memory>

#include "Paths/Paths.h"
#include "Platform/DefaultHandler.h"
#include "Platform/Localization.h"
#include "Platform/Logger.h"
#include "Platform/PathText.h"
#include "Removal/Trash.h"

namespace tidvex {

QStringList FileViewer::fileUris(const std::vector<std::string>& paths)
{
    QStringList uris;
    for (const auto& path : paths)
        uris << QStringLiteral("file://") + QString::fromLatin1(Trash::encodePath(path));
    return uris;
}

QDBusMessage FileViewer::showItemsMessage(const std::vector<std::string>& paths)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << fileUris(paths) << QString();
    return call;
}

namespace {

const char* const revealSource = "revealItems(_:)";

QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}
FileViewer::Handler& handler()
{
    static FileViewer::Handler current;
    return current;
}
FileViewer::Desktop& desktopOverride()
{
    static FileViewer::Desktop current;
    return current;
}

void showItemsOnBus(const std::vector<std::string>& paths, FileViewer::Done done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Here done runs before this function returns, unlike the reply case below, so callers
        // must cope with both.
        done(QStringLiteral("session bus: ") + bus.lastError().message());
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(FileViewer::showItemsMessage(paths)));
    // The callback holds its own copy of done, since the reply arrives after this function has
    // returned.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [done](QDBusPendingCallWatcher* call) {
        QDBusPendingReply<> reply = *call;
        done(reply.isError() ? reply.error().name() + QStringLiteral(": ") + reply.error().message() : QString());
        // Deleted later, not at once, because the watcher is still emitting the signal that called
        // this.
        call->deleteLater();
    });
}

// xdg-open's exit statuses, for when it says nothing itself.
QString xdgOpenStatusText(int status)
{
    switch (status) {
    case 1: return QStringLiteral("error in the command line");
    case 2: return QStringLiteral("the folder does not exist");
    case 3: return QStringLiteral("no program to open folders was found");
    case 4: return QStringLiteral("the program for folders failed");
    default: return QStringLiteral("exit status %1").arg(status);
    }
}

void openWithDefaultHandler(const std::string& folder, FileViewer::Done done)
{
    DefaultHandler::open(FileViewer::fileUri(folder), xdgOpenStatusText, std::move(done));
}

// Takes a copy under the lock and fills each empty member separately, so a test can replace one
// step and keep the real other one.
FileViewer::Desktop currentDesktop()
{
    FileViewer::Desktop desktop;
    {
        QMutexLocker lock(&handlerMutex());
        desktop = desktopOverride();
    }
    if (!desktop.showItems)
        desktop.showItems = showItemsOnBus;
    if (!desktop.openFolder)
        desktop.openFolder = openWithDefaultHandler;
    return desktop;
}

}  // namespace

FileViewer::Handler FileViewer::setHandlerForTesting(Handler replacement)
{
    QMutexLocker lock(&handlerMutex());
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

FileViewer::Desktop FileViewer::setDesktopForTesting(Desktop desktop)
{
    QMutexLocker lock(&handlerMutex());
    Desktop previous = std::move(desktopOverride());
    desktopOverride() = std::move(desktop);
    return previous;
}

RevealFailures& FileViewer::failures()
{
    // Created on first use and never deleted, so late callbacks during shutdown still find a
    // living object.
    static RevealFailures* notifier = [] {
        auto* n = new RevealFailures;
        // The first call may come from another thread; the object is moved so that its queued
        // calls run in the application's thread. Without an application object it stays with the
        // thread that created it.
        if (auto* app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return *notifier;
}

QString FileViewer::failureMessage(const std::string& folder, const QString& error)
{
    // The desktop's own error text is shown as it came.
    return format(
        Tidvex::tr("No file manager could show the item, and its folder \u201C%@\u201D could not be opened: %@"),
        {pathText(folder), error});
}

bool FileViewer::revealItems(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    Handler current;
    {
        // The lock covers only the copy, so a handler may itself call the setters without
        // deadlock.
        QMutexLocker lock(&handlerMutex());
        current = handler();
    }
    if (current)
        return current(paths);

    // Captured by value below: the callbacks may run after this function has returned and after a
    // test has put in another Desktop.
    const Desktop desktop = currentDesktop();
    // Only the first item's folder serves as fallback: for "/a/x" and "/b/y" that is "/a".
    const std::string folder = paths::parent(paths.front());
    desktop.showItems(paths, [desktop, folder](const QString& error) {
        if (error.isEmpty())
            return;
        Logger::shared().log("Reveal in file manager failed: " + error.toStdString(), LogLevel::error, revealSource);
        // Second best: the folder that holds the item, in whatever opens folders.
        desktop.openFolder(folder, [folder](const QString& openError) {
            if (openError.isEmpty())
                return;
            Logger::shared().log("Opening the folder " + folder + " failed: " + openError.toStdString(),
                                 LogLevel::error, revealSource);
            // Queued, so the signal is emitted from the event loop of the thread that owns
            // failures(), and not inside revealItems() even when both steps fail at once.
            QMetaObject::invokeMethod(
                &FileViewer::failures(),
                [message = FileViewer::failureMessage(folder, openError)] {
                    Q_EMIT FileViewer::failures().revealFailed(message);
                },
                Qt::QueuedConnection);
        });
    });
    // Means that showing was attempted; failures come later, through the log and failures().
    return true;
}

}  // namespace tidvex
