/*
 * Settles at launch whether this process owns the bus name, passes its arguments to the process
 * that does, or runs alone, and receives such hand-overs once it owns the name. start() tries
 * registerName() first and turns to handOver() only when the name is taken by the same user. On
 * the receiving side handleMessage() vets a call and parks it in m_latest; takeLatest() later
 * fetches it on the event loop, and answer() runs the handler and replies. m_mutex guards the
 * parked call, the queued flag and the remembered sender, and is released before the handler runs
 * or the bus is asked for a user id.
 */
#include "Platform/SingleInstance.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QPointer>
#include <QVariantMap>
#include <optional>
#include <unistd.h>
#include <utility>

#include "Platform/Logger.h"

namespace tidvex {
namespace {

const char* const logSource = "SingleInstance";

// QPointer turns null by itself when the instance is destroyed, so this never dangles.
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

// An absent id counts as another user, so when the bus cannot tell, callers refuse.
bool isOwnUser(const std::optional<uint>& uid) { return uid && *uid == uint(::getuid()); }

// Launcher data is passed on to the window system and written into X messages: only short
// printable ASCII without spaces (what launchers make) gets through.
QString sanitizedToken(const QString& text)
{
    // Text that does not fit is dropped whole: a shortened token would be a different token. 256
    // characters still pass, 257 give an empty text.
    if (text.size() > SingleInstance::Activation::maximumLength)
        return {};
    for (const QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return {};
    return text;
}

QString platformText(const QVariantMap& data, const char* key)
{
    const QVariant value = data.value(QString::fromLatin1(key));
    // Other types give an empty text instead of being converted: toString() would turn the number
    // 5 into "5".
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

}  // namespace

SingleInstance::Activation SingleInstance::Activation::fromEnvironment()
{
    // An unset variable reads as empty, and with both empty handOver() goes straight to the plain
    // call.
    return Activation{qEnvironmentVariable("DESKTOP_STARTUP_ID"), qEnvironmentVariable("XDG_ACTIVATION_TOKEN")}
        .sanitized();
}

SingleInstance::Activation SingleInstance::Activation::sanitized() const
{
    return {sanitizedToken(startupId), sanitizedToken(activationToken)};
}

// replace() works in place, so it gets a copy of the id: "a.b.c" stays the name and "/a/b/c"
// becomes the path. Nothing reaches the bus before start().
SingleInstance::SingleInstance(const QString& applicationId, const QDBusConnection& bus, QObject* parent)
    : QDBusVirtualObject(parent),
      m_name(applicationId),
      m_path(QLatin1Char('/') + QString(applicationId).replace(QLatin1Char('.'), QLatin1Char('/'))),
      m_bus(bus)
{
}

SingleInstance::~SingleInstance() { release(); }

SingleInstance::Role SingleInstance::start(const QStringList& arguments, QString* answer, const Activation& activation)
{
    // Another user's bus (a session address kept across a change of user) is not ours to
    // take or to hand to.
    if (!m_bus.isConnected() || !isOwnUser(ownerUid(m_bus, QStringLiteral("org.freedesktop.DBus"))))
        return Role::alone;
    // Twice: the running copy may end between a refused registration and the hand-over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Registering comes before asking who owns the name, because the bus then decides between
        // two simultaneous launches and only one can win.
        if (registerName())
            return Role::primary;
        if (!isOwnUser(ownerUid(m_bus, m_name))) {
            Logger::shared().log("The name " + m_name.toStdString() + " belongs to another user", LogLevel::error,
                                 logSource);
            return Role::alone;
        }
        const QDBusMessage reply = handOver(arguments, activation);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            if (answer)
                *answer = reply.arguments().value(0).toString();
            return Role::handedOver;
        }
        // Only these two errors mean the owner has gone, which makes another registration
        // worthwhile. After any other, a timeout included, the name may still be held, so this
        // launch goes on alone.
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

QDBusMessage SingleInstance::handOver(const QStringList& arguments, const Activation& activation)
{
    const Activation platform = activation.sanitized();
    if (!platform.isEmpty()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(m_name, m_path, m_name, QString::fromLatin1(platformDataMethodName));
        QVariantMap data;
        // Empty values are left out; platformText() reads a missing key as empty too.
        if (!platform.startupId.isEmpty())
            data.insert(QString::fromLatin1(startupIdKey), platform.startupId);
        if (!platform.activationToken.isEmpty())
            data.insert(QString::fromLatin1(activationTokenKey), platform.activationToken);
        call << arguments << data;
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, handOverTimeoutMilliseconds);
        // A copy started before the platform data existed knows only the plain hand-over.
        const QString error = reply.errorName();
        // A successful reply has an empty error name and returns here, as do timeouts and
        // refusals. Only an unknown method or interface falls through: the launch was not taken
        // then, so the second call cannot deliver it twice.
        if (error != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") &&
            error != QLatin1String("org.freedesktop.DBus.Error.UnknownInterface"))
            return reply;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(m_name, m_path, m_name, QString::fromLatin1(methodName));
    call << arguments;
    return m_bus.call(call, QDBus::Block, handOverTimeoutMilliseconds);
}

bool SingleInstance::registerName()
{
    // The object first, so the name never stands without it.
    if (!m_bus.registerVirtualObject(m_path, this, QDBusConnection::SingleNode))
        return false;
    // Without queueing, a taken name is refused at once instead of being granted later; without
    // replacement, a later launch cannot take it over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        m_name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    // A refused name is also a valid reply, so the value has to be checked as well.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_registered = true;
        running() = this;
        return true;
    }
    // The path is freed again, or the second attempt in start() could not register the object.
    m_bus.unregisterObject(m_path);
    return false;
}

void SingleInstance::release()
{
    // Makes repeated calls harmless, such as the destructor running after releaseRunning().
    if (!m_registered)
        return;
    m_registered = false;
    if (m_bus.isConnected()) {
        // The reverse of registerName(): the name goes first, so it never points at a path without
        // an object.
        m_bus.interface()->unregisterService(m_name);
        m_bus.unregisterObject(m_path);
    }
    // Another instance may have registered since; its entry stays.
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
    takeLatest();
}

int SingleInstance::waitingHandOvers() const
{
    std::lock_guard lock(m_mutex);
    return m_latest ? 1 : 0;
}

void SingleInstance::takeLatest()
{
    std::optional<QDBusMessage> call;
    {
        std::lock_guard lock(m_mutex);
        // Cleared even when there is no handler yet: the call then stays in m_latest, and
        // setHandler() comes back for it.
        m_takeQueued = false;
        if (!m_handler)
            return;
        call = std::exchange(m_latest, std::nullopt);
    }
    // Outside the lock, so handleMessage() can park new calls while the handler runs. Nothing is
    // left here if an earlier turn already took the call.
    if (call)
        answer(*call);
}

bool SingleInstance::isFromOwnUser(const QDBusMessage& message, const QDBusConnection& connection)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_checkedSender.isEmpty() && m_checkedSender == message.service())
            return m_checkedSenderIsOwn;
    }
    // Asked without the lock, since this waits for the bus. Name and verdict are then stored
    // together, so the flag always belongs to the remembered name.
    const bool own = isOwnUser(ownerUid(connection, message.service()));
    std::lock_guard lock(m_mutex);
    m_checkedSender = message.service();
    m_checkedSenderIsOwn = own;
    return own;
}

QString SingleInstance::introspect(const QString&) const
{
    // A virtual object has no description generated for it. The argument types must match the
    // signatures handleMessage() accepts: "as" and "asa{sv}".
    return QStringLiteral("<interface name=\"%1\"><method name=\"%2\">"
                          "<arg name=\"arguments\" type=\"as\" direction=\"in\"/>"
                          "<arg name=\"answer\" type=\"s\" direction=\"out\"/>"
                          "</method><method name=\"%3\">"
                          "<arg name=\"arguments\" type=\"as\" direction=\"in\"/>"
                          "<arg name=\"platformData\" type=\"a{sv}\" direction=\"in\"/>"
                          "<arg name=\"answer\" type=\"s\" direction=\"out\"/>"
                          "</method></interface>")
        .arg(m_name, QString::fromLatin1(methodName), QString::fromLatin1(platformDataMethodName));
}

// False leaves the message to QtDBus; true means a reply was sent here or will follow.
bool SingleInstance::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const bool withPlatformData = message.member() == QLatin1String(platformDataMethodName);
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != m_name ||
        (message.member() != QLatin1String(methodName) && !withPlatformData))
        return false;
    // Only the user this copy runs for may hand it anything.
    if (!isFromOwnUser(message, connection)) {
        connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Not the same user")));
        return true;
    }
    // answer() relies on this check when it reads argument 0 as a list and argument 1 as a
    // dictionary.
    if (message.signature() != QLatin1String(withPlatformData ? "asa{sv}" : "as")) {
        connection.send(message.createErrorReply(
            QDBusError::InvalidArgs, withPlatformData ? QStringLiteral("Expected a list of texts and a dictionary")
                                                      : QStringLiteral("Expected a list of texts")));
        return true;
    }
    // Turns off the automatic reply. From here on the call needs one reply, either below when it
    // loses its place or from answer(), or its sender waits until its timeout.
    message.setDelayedReply(true);
    std::optional<QDBusMessage> replaced;
    bool queue = false;
    {
        std::lock_guard lock(m_mutex);
        const auto opensSomething = [](const QDBusMessage& m) {
            return !m.arguments().value(0).toStringList().isEmpty();
        };
        if (m_latest && opensSomething(*m_latest) && !opensSomething(message)) {
            // A plain launch only brings the window forward, which the waiting request to
            // open something does too: it never takes that request's place.
            replaced = message;
        } else {
            // With A, B and C all opening something before the event loop turns, A queues the
            // take, B displaces A, C displaces B, and only C reaches the handler. Were C without
            // arguments, C would get the empty reply and B would stay.
            replaced = std::exchange(m_latest, message);
            queue = !std::exchange(m_takeQueued, true);
        }
    }
    // A later launch asked since: the earlier one is done with.
    if (replaced)
        connection.send(replaced->createReply(QVariant(QString())));
    // Answered from the event loop, never inside the bus's dispatch; one queued call takes
    // whatever is latest by then.
    if (queue)
        QMetaObject::invokeMethod(
            this, [this] { takeLatest(); }, Qt::QueuedConnection);
    return true;
}

void SingleInstance::answer(const QDBusMessage& call)
{
    Activation activation;
    if (call.member() == QLatin1String(platformDataMethodName)) {
        // A nested dictionary arrives still marshalled as a QDBusArgument, so it needs qdbus_cast.
        const QVariantMap data = qdbus_cast<QVariantMap>(call.arguments().value(1));
        const Activation given{platformText(data, startupIdKey), platformText(data, activationTokenKey)};
        activation = given.sanitized();
        // A difference means a text was dropped. The launch still goes through, with that text
        // empty.
        if (activation != given)
            Logger::shared().log("A launch's startup id or activation token was refused", LogLevel::warning, logSource);
    }
    const QString text = m_handler(call.arguments().value(0).toStringList(), activation);
    m_bus.send(call.createReply(QVariant(text)));
}

}  // namespace tidvex
