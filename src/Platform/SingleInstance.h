#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>

namespace tidvex {

// One running copy per user login. The first launch owns the application id as its name on
// the session bus; a later launch hands its arguments to that copy and ends. Without a
// session bus, or where the bus or the copy that owns the name belongs to another user,
// each launch runs on its own. Main thread only, but for handleMessage (the bus's).
//
// Hand-overs are coalesced: only the latest one waiting is handed to the handler; one it
// replaces is answered at once with "" (its launch ends as if taken), so a flood of calls
// costs the running copy one handler call per turn of its event loop and keeps nothing but
// the latest.
class SingleInstance : public QDBusVirtualObject {
    Q_OBJECT

public:
    // What the launcher gave a later launch as proof that the user just asked for it, so the
    // running copy may take the focus: an X11 startup notification id (DESKTOP_STARTUP_ID, its
    // "_TIME<n>" the launcher's timestamp) and a Wayland xdg-activation token
    // (XDG_ACTIVATION_TOKEN). Untrusted text: sanitized() keeps only what fits.
    struct Activation {
        QString startupId;
        QString activationToken;

        // Printable ASCII without spaces, at most this many characters; anything else is
        // dropped.
        static constexpr int maximumLength = 256;
        // Read from this process's environment. Qt's X11 plugin takes DESKTOP_STARTUP_ID out
        // of the environment when the application object is made: call this before.
        static Activation fromEnvironment();
        Activation sanitized() const;
        bool isEmpty() const { return startupId.isEmpty() && activationToken.isEmpty(); }
        bool operator==(const Activation&) const = default;
    };

    // Takes a hand-over: answers the text the second launch shows ("" when all went well).
    // `activation` is sanitized; empty for a caller that sent none.
    using Handler = std::function<QString(const QStringList& arguments, const Activation& activation)>;
    enum class Role {
        primary,  // this launch owns the name and takes hand-overs
        handedOver,  // the running copy took the arguments: this launch ends
        alone,  // no usable bus or copy: this launch runs on its own
    };

    // HandOver(as arguments) -> s answer: what every caller understands.
    static constexpr const char* methodName = "HandOver";
    // HandOverWithPlatformData(as arguments, a{sv} platformData) -> s answer, with the
    // activation under the keys "desktop-startup-id" and "activation-token".
    static constexpr const char* platformDataMethodName = "HandOverWithPlatformData";
    static constexpr const char* startupIdKey = "desktop-startup-id";
    static constexpr const char* activationTokenKey = "activation-token";
    // A running copy that does not answer within this is taken for hung.
    static constexpr int handOverTimeoutMilliseconds = 15000;

    // `applicationId` ("com.vorlune.tidvex") is the bus name, its interface's name and, with
    // "/" for ".", its object path.
    explicit SingleInstance(const QString& applicationId, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running copy, or hands `arguments` and `activation` to the one there is;
    // after Role::handedOver, `answer` holds what that copy said. A running copy too old for
    // the activation is handed the arguments alone.
    Role start(const QStringList& arguments, QString* answer = nullptr, const Activation& activation = {});
    // The latest hand-over that came before the handler is answered when it is set.
    void setHandler(Handler handler);
    // Gives the name up, so a copy started now (a relaunch) becomes the running one.
    void release();
    // release() of this process's running copy, when there is one.
    static void releaseRunning();

    // Hand-overs waiting for the handler: 0 or 1.
    int waitingHandOvers() const;
    QString serviceName() const { return m_name; }
    QString objectPath() const { return m_path; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    bool registerName();
    QDBusMessage handOver(const QStringList& arguments, const Activation& activation);
    bool isFromOwnUser(const QDBusMessage& message, const QDBusConnection& connection);
    void takeLatest();
    void answer(const QDBusMessage& call);

    QString m_name;
    QString m_path;
    QDBusConnection m_bus;
    Handler m_handler;
    bool m_registered = false;

    // Shared with handleMessage.
    mutable std::mutex m_mutex;
    std::optional<QDBusMessage> m_latest;  // the hand-over waiting, if any
    bool m_takeQueued = false;
    // The last caller checked: a flood from one connection asks the bus once (a unique name
    // is never given to another connection).
    QString m_checkedSender;
    bool m_checkedSenderIsOwn = false;
};

}  // namespace tidvex
