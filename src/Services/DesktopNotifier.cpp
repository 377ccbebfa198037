/*
 * Builds a freedesktop Notify call and sends it over the session bus without reading a reply:
 * post() takes the message from notifyMessage() and gives up quietly when no bus is connected.
 */
#include "Services/DesktopNotifier.h"

#include <QDBusConnection>
#include <QStringList>
#include <QVariantMap>

namespace tidvex {

QDBusMessage DesktopNotifier::notifyMessage(const QString& title, const QString& body)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify's signature is susssasa{sv}i, so order and exact types matter, hence uint(0) and
    // int(-1).
    message << QStringLiteral("Tidvex")  // application name
            << uint(0)                   // replaces no earlier notification
            << QString()                 // icon
            << title << body << QStringList() << QVariantMap() << int(-1);
    return message;
}

void DesktopNotifier::post(const QString& title, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.send(notifyMessage(title, body));
}

}  // namespace tidvex
