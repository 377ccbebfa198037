#include "Platform/FileViewer.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "Logic/Utilities/Logger.h"
#include "Platform/Trash.h"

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

void FileViewer::revealItems(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Logger::shared().log("Reveal in file manager failed: " + bus.lastError().message().toStdString(),
                             LogLevel::error, "revealItems(_:)");
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(showItemsMessage(paths)));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* call) {
        QDBusPendingReply<> reply = *call;
        if (reply.isError())
            Logger::shared().log("Reveal in file manager failed: " + reply.error().message().toStdString(),
                                 LogLevel::error, "revealItems(_:)");
        call->deleteLater();
    });
}

}  // namespace tidvex
