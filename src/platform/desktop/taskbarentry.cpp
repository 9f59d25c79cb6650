#include "platform/desktop/taskbarentry.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef DIARIX_X11_TASKBAR

#include <xcb/xcb.h>

#include <QList>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct TFreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

template <typename T> using TReply = std::unique_ptr<T, TFreeReply>;

xcb_connection_t *X11Connection()
{
    auto *application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QList<xcb_atom_t> WindowStates(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmState)
{
    const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr));
    QList<xcb_atom_t> states;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    return states;
}

bool IsViewable(xcb_connection_t *connection, xcb_window_t window)
{
    const TReply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t RootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const TReply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

void SetTaskbarEntryShown(QWidget *window, bool shown)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (netWmState == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // A window the window manager does not manage yet carries the state as
    // its property, which the manager reads when it maps the window; once
    // managed, the state is the manager's, asked for by a message to the
    // root window. A window being shown may be either: both are done.
    if (!IsViewable(connection, id)) {
        QList<xcb_atom_t> states = WindowStates(connection, id, netWmState);
        states.removeAll(skipTaskbar);
        if (!shown)
            states.append(skipTaskbar);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                            uint32_t(states.size()), states.constData());
    }
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = netWmState;
    message.data.data32[0] = shown ? 0 : 1; // remove, add
    message.data.data32[1] = skipTaskbar;
    message.data.data32[3] = 1; // from a normal application
    xcb_send_event(connection, 0, RootOf(connection, id),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

bool IsTaskbarEntrySkipped(const QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    const xcb_atom_t netWmState = Atom(connection, "_NET_WM_STATE");
    return WindowStates(connection, xcb_window_t(window->winId()), netWmState)
        .contains(Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"));
}

#else

void SetTaskbarEntryShown(QWidget *, bool)
{}

bool IsTaskbarEntrySkipped(const QWidget *)
{
    return false;
}

#endif
