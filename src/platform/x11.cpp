// X11: the frame extents, the activation request and the Motif hints go through Qt's own X
// connection.
#include "windowsystems.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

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

// Watches the window manager's state of the program's windows (_NET_WM_STATE) for a roll-up.
class Unroller : public QAbstractNativeEventFilter {
public:
    static Unroller& instance(xcb_connection_t* c) {
        static Unroller* unroller = [c] {
            auto* u = new Unroller(c);
            qApp->installNativeEventFilter(u);
            return u;
        }();
        return *unroller;
    }

    void watch(QWidget* window, std::function<void()> unrolled) {
        const auto id = xcb_window_t(window->winId());
        watched_[id] = {window, std::move(unrolled)};
        QObject::connect(window, &QObject::destroyed, qApp, [this, id] { watched_.erase(id); });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != state_) return false;
        const auto it = watched_.find(change->window);
        if (it == watched_.end() || !it->second.window || !rolledUp(change->window)) return false;
        unroll(change->window);
        QTimer::singleShot(0, it->second.window, it->second.unrolled);
        return false;
    }

private:
    explicit Unroller(xcb_connection_t* c)
        : c_(c)
        , state_(internAtom(c, "_NET_WM_STATE"))
        , shaded_(internAtom(c, "_NET_WM_STATE_SHADED")) {}

    bool rolledUp(xcb_window_t window) const {
        bool shaded = false;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c_, 0, window, state_, XCB_ATOM_ATOM, 0, 64);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c_, cookie, nullptr)) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
            for (int i = 0; i < n; ++i)
                shaded = shaded || atoms[i] == shaded_;
            free(reply);
        }
        return shaded;
    }

    // Asks the window manager to take the roll-up away, as a pager asks (the pupil's own doing).
    void unroll(xcb_window_t window) const {
        xcb_client_message_event_t m = {};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = state_;
        m.data.data32[0] = 0; // remove
        m.data.data32[1] = shaded_;
        m.data.data32[3] = 2; // source: a direct action of the user
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_send_event(c_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
    }

    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> unrolled;
    };
    xcb_connection_t* c_;
    xcb_atom_t state_;
    xcb_atom_t shaded_;
    std::map<xcb_window_t, Watched> watched_;
};

class X11 : public WindowSystem {
    enum : uint32_t { Withdrawn = 0, Iconic = 3 }; // WM_STATE

    // The state the window manager gave a window (WM_STATE), if any.
    static std::optional<uint32_t> wmState(const QWidget* w) {
        xcb_connection_t* c = xcbConnection();
        if (!c) return std::nullopt;
        std::optional<uint32_t> state;
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            c, 0, xcb_window_t(w->winId()), internAtom(c, "WM_STATE"), XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
                state = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
            free(reply);
        }
        return state;
    }

    // Whether _NET_WM_STATE says the window is hidden.
    static bool hidden(const QWidget* w) {
        xcb_connection_t* c = xcbConnection();
        const xcb_atom_t hiddenAtom = internAtom(c, "_NET_WM_STATE_HIDDEN");
        bool found = false;
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            c, 0, xcb_window_t(w->winId()), internAtom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
            for (int i = 0; i < n; ++i)
                found = found || atoms[i] == hiddenAtom;
            free(reply);
        }
        return found;
    }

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

    void keepUnrolled(QWidget* window, std::function<void()> unrolled) const override {
        if (xcb_connection_t* c = xcbConnection()) Unroller::instance(c).watch(window, std::move(unrolled));
    }

    // XWayland names its outputs XWAYLAND0, XWAYLAND1 ...; from 23.1 on it also answers to an
    // extension of that name.
    bool bringsBackOnlyAnew() const override {
        static const bool xwayland = [] {
            const QList<QScreen*> screens = QGuiApplication::screens();
            if (std::any_of(screens.begin(), screens.end(),
                            [](const QScreen* s) { return s->name().startsWith(QLatin1String("XWAYLAND")); }))
                return true;
            xcb_connection_t* c = xcbConnection();
            if (!c) return false;
            constexpr char name[] = "XWAYLAND";
            xcb_query_extension_reply_t* reply =
                xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
            const bool present = reply && reply->present;
            free(reply);
            return present;
        }();
        return xwayland;
    }

    // Until it lets a window go, the window manager keeps its WM_STATE, Normal or Iconic; then it
    // deletes it or sets it to Withdrawn.
    bool stillHolds(const QWidget* w) const override {
        const std::optional<uint32_t> state = wmState(w);
        return state && *state != Withdrawn;
    }

    // Iconic, or hidden as EWMH says (KWin rolls a minimised window up and down with WM_STATE Normal,
    // though it stays away). Qt's own idea takes such a window for one that is not minimised.
    std::optional<bool> minimised(const QWidget* w) const override {
        const std::optional<uint32_t> state = wmState(w);
        if (!state || *state == Withdrawn) return std::nullopt;
        return *state == Iconic || hidden(w);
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
