// X11: the frame extents, the activation request and the Motif hints go through Qt's own X
// connection.
#include "windowsystems.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

xcb_connection_t* xcbConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

class X11 : public WindowSystem {
public:
    // Read from the window system: Qt's own copy may lag behind while the window is being framed.
    std::optional<QMargins> frameOf(const QWidget* w) const override {
        xcb_connection_t* c = xcbConnection();
        if (!c || !w->isVisible()) return std::nullopt;
        QMargins frame;
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            c, 0, xcb_window_t(w->winId()), internAtom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
                const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                frame = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])); // left, right, top, bottom
            }
            free(reply);
        }
        return frame;
    }

    // The request says the activation is the pupil's own doing, as a pager's does, so that no
    // window manager's focus-stealing prevention turns it down.
    void activateByUser(QWidget* w) const override {
        xcb_connection_t* c = xcbConnection();
        if (!c || !w->isVisible()) return;
        xcb_client_message_event_t m = {};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = xcb_window_t(w->winId());
        m.type = internAtom(c, "_NET_ACTIVE_WINDOW");
        m.data.data32[0] = 2; // source: a direct action of the user
        m.data.data32[1] = XCB_CURRENT_TIME;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c);
    }

    // The Motif hints: Qt leaves their decorations unset (it only restricts the actions).
    void askForTitleBarOnly(QWidget* window, bool sizable) const override {
        xcb_connection_t* c = xcbConnection();
        if (!c) return;
        const xcb_atom_t atom = internAtom(c, "_MOTIF_WM_HINTS");
        if (atom == XCB_ATOM_NONE) return;
        enum : uint32_t { Functions = 1, Decorations = 2 };         // which fields count
        enum : uint32_t { Resize = 2, Move = 4 };                   // functions
        enum : uint32_t { Edge = 2, ResizeHandles = 4, Title = 8 }; // decorations
        const uint32_t hints[5] = {Functions | Decorations, Move | (sizable ? Resize : 0u),
                                   Edge | Title | (sizable ? ResizeHandles : 0u), 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32, 5,
                            hints);
        xcb_flush(c);
    }
};

} // namespace

const WindowSystem& x11() {
    static const X11 ws;
    return ws;
}

} // namespace platform
