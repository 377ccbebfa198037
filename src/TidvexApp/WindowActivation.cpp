#include "TidvexApp/WindowActivation.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace tidvex {
namespace {

// The launcher's timestamp: the number after the last "_TIME" of a startup id.
std::optional<xcb_timestamp_t> launchTime(const QString& startupId)
{
    const qsizetype at = startupId.lastIndexOf(QLatin1String("_TIME"));
    if (at < 0)
        return std::nullopt;
    const QString digits = startupId.mid(at + 5);
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (const QChar c : digits)
        if (!c.isDigit())
            return std::nullopt;
    const qulonglong time = digits.toULongLong();
    if (time == 0 || time > 0xffffffffULL)
        return std::nullopt;
    return xcb_timestamp_t(time);
}

// The X calls, on Qt's own connection to the display.
class X11 {
public:
    explicit X11(xcb_connection_t* connection) : m_connection(connection) {}

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_window_t root(xcb_window_t window) const
    {
        xcb_query_tree_reply_t* reply =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        const xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return root;
    }

    // The first 32-bit value of a property; absent when it is not set.
    std::optional<uint32_t> cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 1), nullptr);
        std::optional<uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }

    void setCardinal(xcb_window_t window, xcb_atom_t property, uint32_t value) const
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, 1, &value);
    }

    void setText(xcb_window_t window, xcb_atom_t property, const QByteArray& text) const
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, atom("UTF8_STRING"), 8,
                            uint32_t(text.size()), text.constData());
    }

    // A request to the window manager to activate `window`, as an application with the
    // user's timestamp.
    void requestActive(xcb_window_t root, xcb_window_t window, xcb_timestamp_t time) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1;
        event.data.data32[1] = time;
        xcb_send_event(m_connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
    }

    // A startup notification message: broadcast on the root window in pieces of 20 bytes,
    // the terminating zero included.
    void sendStartupMessage(xcb_window_t root, const QByteArray& message) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = atom("_NET_STARTUP_INFO_BEGIN");
        const xcb_atom_t more = atom("_NET_STARTUP_INFO");
        const qsizetype length = message.size() + 1;
        for (qsizetype sent = 0; sent < length; sent += 20) {
            std::memset(event.data.data8, 0, sizeof event.data.data8);
            std::memcpy(event.data.data8, message.constData() + sent, size_t(qMin<qsizetype>(20, length - sent)));
            xcb_send_event(m_connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                           reinterpret_cast<const char*>(&event));
            event.type = more;
        }
    }

    void flush() const { xcb_flush(m_connection); }

private:
    xcb_connection_t* m_connection;
};

QByteArray quoted(const QString& value)
{
    QByteArray out = "\"";
    for (const char c : value.toLatin1()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

void activateWindow(QWindow& window, const SingleInstance::Activation& activation)
{
    const bool wasExposed = window.isExposed();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || activation.startupId.isEmpty()) {
        window.show();
        window.raise();
        // Qt's Wayland plugin activates with this token, and takes it out again, when asked to.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
            !activation.activationToken.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", activation.activationToken.toLatin1());
        window.requestActivate();
        return;
    }

    // X11 with the launcher's startup id. Qt asks for the focus with the time of the last
    // event it saw, which a window manager preventing focus stealing may hold against it:
    // the launcher's time of the user's request is the proof it accepts. Set before the
    // window maps, for a window brought back from the tray.
    const X11 x(x11->connection());
    const xcb_window_t id = xcb_window_t(window.winId());
    const std::optional<xcb_timestamp_t> time = launchTime(activation.startupId);
    x.setText(id, x.atom("_NET_STARTUP_ID"), activation.startupId.toLatin1());
    if (time) {
        // Qt keeps the user time on a window of its own when the window manager reads it there.
        const xcb_atom_t userTime = x.atom("_NET_WM_USER_TIME");
        const xcb_window_t holder =
            x.cardinal(id, x.atom("_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW).value_or(uint32_t(id));
        const std::optional<uint32_t> previous = x.cardinal(holder, userTime, XCB_ATOM_CARDINAL);
        // Never back in time (the X clock wraps).
        if (!previous || int32_t(*time - *previous) > 0)
            x.setCardinal(holder, userTime, *time);
    }
    x.flush();

    window.show();
    window.raise();
    const xcb_window_t root = x.root(id);
    if (time && wasExposed && root != XCB_WINDOW_NONE)
        x.requestActive(root, id, *time);
    else
        // Qt waits for the window to be mapped.
        window.requestActivate();
    // The launcher shows the launch as under way until its sequence ends; the later launch
    // ended without a window of its own.
    if (root != XCB_WINDOW_NONE)
        x.sendStartupMessage(root, "remove: ID=" + quoted(activation.startupId));
    x.flush();
}

}  // namespace tidvex
