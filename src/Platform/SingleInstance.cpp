#include "Platform/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QPointer>
#include <optional>
#include <unistd.h>
#include <utility>

#include "Platform/Logger.h"

namespace tidvex {
namespace {

const char* const logSource = "SingleInstance";

QPointer<SingleInstance>& running()
{
    static QPointer<SingleInstance> instance;
    return instance;
}

// The user id behind a name on the bus; absent when the bus does not say.
std::optional<uint> ownerUid(const QDBusConnection& bus, const QString& name)
{
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon)
        return std::nullopt;
    const QDBusReply<uint> uid = daemon->serviceUid(name);
    if (!uid.isValid())
        return std::nullopt;
    return uid.value();
}

bool isOwnUser(const std::optional<uint>& uid) { return uid && *uid == uint(::getuid()); }

}  // namespace

SingleInstance::SingleInstance(const QString& applicationId, const QDBusConnection& bus, QObject* parent)
    : QDBusVirtualObject(parent),
      m_name(applicationId),
      m_path(QLatin1Char('/') + QString(applicationId).replace(QLatin1Char('.'), QLatin1Char('/'))),
      m_bus(bus)
{
}

SingleInstance::~SingleInstance() { release(); }

SingleInstance::Role SingleInstance::start(const QStringList& arguments, QString* answer)
{
    // Another user's bus (a session address kept across a change of user) is not ours to
    // take or to hand to.
    if (!m_bus.isConnected() || !isOwnUser(ownerUid(m_bus, QStringLiteral("org.freedesktop.DBus"))))
        return Role::alone;
    // Twice: the running copy may end between a refused registration and the hand-over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (registerName())
            return Role::primary;
        if (!isOwnUser(ownerUid(m_bus, m_name))) {
            Logger::shared().log("The name " + m_name.toStdString() + " belongs to another user", LogLevel::error,
                                 logSource);
            return Role::alone;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(m_name, m_path, m_name, QString::fromLatin1(methodName));
        call << arguments;
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, handOverTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            if (answer)
                *answer = reply.arguments().value(0).toString();
            return Role::handedOver;
        }
        const QString error = reply.errorName();
        if (error != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            error != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            Logger::shared().log("The running copy did not take the launch: " + error.toStdString() + ": " +
                                     reply.errorMessage().toStdString(),
                                 LogLevel::error, logSource);
            return Role::alone;
        }
    }
    return Role::alone;
}

bool SingleInstance::registerName()
{
    // The object first, so the name never stands without it.
    if (!m_bus.registerVirtualObject(m_path, this, QDBusConnection::SingleNode))
        return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        m_name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_registered = true;
        running() = this;
        return true;
    }
    m_bus.unregisterObject(m_path);
    return false;
}

void SingleInstance::release()
{
    if (!m_registered)
        return;
    m_registered = false;
    if (m_bus.isConnected()) {
        m_bus.interface()->unregisterService(m_name);
        m_bus.unregisterObject(m_path);
    }
    if (running() == this)
        running() = nullptr;
}

void SingleInstance::releaseRunning()
{
    if (SingleInstance* instance = running())
        instance->release();
}

void SingleInstance::setHandler(Handler handler)
{
    m_handler = std::move(handler);
    const QList<QDBusMessage> waiting = std::exchange(m_waiting, {});
    for (const QDBusMessage& call : waiting)
        answer(call);
}

QString SingleInstance::introspect(const QString&) const
{
    return QStringLiteral("<interface name=\"%1\"><method name=\"%2\">"
                          "<arg name=\"arguments\" type=\"as\" direction=\"in\"/>"
                          "<arg name=\"answer\" type=\"s\" direction=\"out\"/>"
                          "</method></interface>")
        .arg(m_name, QString::fromLatin1(methodName));
}

bool SingleInstance::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != m_name ||
        message.member() != QLatin1String(methodName))
        return false;
    // Only the user this copy runs for may hand it anything.
    if (!isOwnUser(ownerUid(connection, message.service()))) {
        connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Not the same user")));
        return true;
    }
    if (message.signature() != QLatin1String("as")) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Expected a list of texts")));
        return true;
    }
    message.setDelayedReply(true);
    // Answered from the event loop, never inside the bus's dispatch.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (m_handler)
                answer(message);
            else
                m_waiting << message;
        },
        Qt::QueuedConnection);
    return true;
}

void SingleInstance::answer(const QDBusMessage& call)
{
    const QString text = m_handler(call.arguments().value(0).toStringList());
    m_bus.send(call.createReply(QVariant(text)));
}

}  // namespace tidvex
