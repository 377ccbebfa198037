#include "Platform/FileViewer.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMutex>

#include "Logic/Utilities/Logger.h"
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
}  // namespace

FileViewer::Handler FileViewer::setHandlerForTesting(Handler replacement)
{
    QMutexLocker lock(&handlerMutex());
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

bool FileViewer::revealItems(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    Handler current;
    {
        QMutexLocker lock(&handlerMutex());
        current = handler();
    }
    if (current)
        return current(paths);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Logger::shared().log("Reveal in file manager failed: " + bus.lastError().message().toStdString(),
                             LogLevel::error, "revealItems(_:)");
        return false;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(showItemsMessage(paths)));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* call) {
        QDBusPendingReply<> reply = *call;
        if (reply.isError())
            Logger::shared().log("Reveal in file manager failed: " + reply.error().message().toStdString(),
                                 LogLevel::error, "revealItems(_:)");
        call->deleteLater();
    });
    return true;
}

}  // namespace tidvex
