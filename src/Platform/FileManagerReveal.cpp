/*
 * Asks the desktop's file manager to show files selected, by a D-Bus call on the session bus.
 * reveal() first looks for a replacement handler, kept in a mutex-guarded static, and falls back
 * to the bus when there is none. Paths travel as percent-encoded URIs.
 */
#include "Platform/FileManagerReveal.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QMutex>
#include <QStringList>

#include "Logic/Utilities/Logger.h"

namespace tidvex::FileManagerReveal {

namespace {

bool showItemsOverDBus(const std::vector<std::string>& paths)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Logger::shared().log("Reveal in file manager failed: " + bus.lastError().message().toStdString(),
                             LogLevel::error, "reveal(_:)");
        return false;
    }
    QStringList uris;
    // Latin-1 loses nothing here, as percent-encoding leaves plain ASCII.
    for (const auto& path : paths)
        uris << QString::fromLatin1(fileUri(path));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Not waited for: a missing file manager must not hold up the window.
    return bus.send(call);
}

QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

Handler& handler()
{
    static Handler current;
    return current;
}

}  // namespace

std::string fileUri(const std::string& path)
{
    return "file://" + QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

bool reveal(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    Handler current;
    {
        QMutexLocker lock(&handlerMutex());
        // Copied out so the handler runs without the lock; one that called setHandlerForTesting()
        // would otherwise deadlock on this non-recursive mutex.
        current = handler();
    }
    return current ? current(paths) : showItemsOverDBus(paths);
}

Handler setHandlerForTesting(Handler replacement)
{
    QMutexLocker lock(&handlerMutex());
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

}  // namespace tidvex::FileManagerReveal
