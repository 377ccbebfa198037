#pragma once

#include <QDBusMessage>
#include <QString>

namespace tidvex {

// Local notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). The program never asks for
// permission; a missing bus or service, or a refusal, is dropped silently.
class DesktopNotifier {
public:
    // Sends the notification without waiting for an answer.
    static void post(const QString& title, const QString& body);
    // The Notify call: shown at once, the server's default timeout and sound.
    static QDBusMessage notifyMessage(const QString& title, const QString& body);

private:
    DesktopNotifier() = delete;
};

}  // namespace tidvex
