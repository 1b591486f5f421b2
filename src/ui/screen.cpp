#include "screen.h"

#include <QAbstractNativeEventFilter>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#endif

namespace ui {

namespace {

#if QT_CONFIG(xcb)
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
#endif

// The frame the window manager put around a shown top-level window. On X11 it is read from the
// window system: Qt's own copy may lag behind while the window is being framed.
QMargins frameOf(const QWidget* w) {
    if (!w->isWindow() || w->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = xcbConnection(); c && w->isVisible()) {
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
#endif
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Puts a widget's outer frame at a point. Qt may hold an older idea of where a shown window's frame
// is and then take the move for none: the window system is told in any case.
void placeFrame(QWidget* w, QPoint at) {
    w->move(at);
    if (w->isWindow() && w->isVisible() && w->windowHandle()) w->windowHandle()->setFramePosition(at);
}

} // namespace

bool onWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void activateForThePupil(QWidget* w) {
    w->activateWindow();
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = xcbConnection(); c && w->isVisible()) {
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
#endif
}

void CenterOnScreen(QWidget* w) {
    QScreen* display = w->screen();
    if (!display) return;
    const QRect d = display->geometry();
    const QSize outer = w->size().grownBy(frameOf(w));
    const float left = (float(twips(d.width())) - float(twips(outer.width()))) / 2.0f;
    const float top = (float(twips(d.height())) - float(twips(outer.height()))) / 2.0f;
    const QPoint origin = w->isWindow() ? d.topLeft() : QPoint();
    QPoint at = origin + QPoint(px(left), px(top));
    // A screen larger than the display would start off it, with its own title, border or buttons out
    // of reach: it starts at the top left of what the display leaves free (inside the frame: of the
    // frame's inner area) and runs off on the right and at the bottom instead.
    const QPoint first = w->isWindow() ? display->availableGeometry().topLeft() : QPoint();
    at = QPoint(std::max(at.x(), first.x()), std::max(at.y(), first.y()));
    placeFrame(w, at);
}

namespace {

// Waits on a shown window for the frame the window manager puts around it. Until the window is
// first active, the window manager may still be placing it: each move is answered by `place`
// (which leaves a window where it should be as it is).
class FrameWait : public QObject {
public:
    FrameWait(QWidget* window, std::function<void()> place)
        : QObject(window)
        , window_(window)
        , place_(std::move(place)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Hide:
            stop();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (window_->isVisible() && !frameOf(window_).isNull()) {
                place_();
                placed_ = true;
            }
            if (e->type() == QEvent::WindowActivate && placed_) stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void stop() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> place_;
    bool placed_ = false;
};

} // namespace

void whenFramed(QWidget* window, std::function<void()> place) {
    if (window->isWindow()) new FrameWait(window, std::move(place));
}

void askForTitleBarOnly(QWidget* window, Border border) {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = xcbConnection();
    if (!c) return;
    const xcb_atom_t atom = internAtom(c, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    enum : uint32_t { Functions = 1, Decorations = 2 };         // which fields count
    enum : uint32_t { Resize = 2, Move = 4 };                   // functions
    enum : uint32_t { Edge = 2, ResizeHandles = 4, Title = 8 }; // decorations
    const bool sizable = border == Border::Sizable;
    const uint32_t hints[5] = {Functions | Decorations, Move | (sizable ? Resize : 0u),
                               Edge | Title | (sizable ? ResizeHandles : 0u), 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32, 5, hints);
    xcb_flush(c);
#else
    Q_UNUSED(window);
    Q_UNUSED(border);
#endif
}

#if QT_CONFIG(xcb)
namespace {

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

} // namespace
#endif

void keepUnrolled(QWidget* window, std::function<void()> unrolled) {
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = xcbConnection()) Unroller::instance(c).watch(window, std::move(unrolled));
#else
    Q_UNUSED(window);
    Q_UNUSED(unrolled);
#endif
}

void centreOver(QWidget* window, QWidget* over) {
    const QSize outer = window->size().grownBy(frameOf(window));
    const QRect under = over->geometry().marginsAdded(frameOf(over));
    placeFrame(window, under.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

namespace {

// Screens that are windows of their own are windows to a screen reader too, named by their title;
// the screens inside the main frame are parts of it.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget* screen)
        : QAccessibleWidget(screen, QAccessible::Client) {}
    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

QAccessibleInterface* screenAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(Screen::staticMetaObject.className()) && object->isWidgetType())
        return new ScreenAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Screen::Screen(const QString& name, int clientWidthTw, int clientHeightTw, int border, QWidget* parent,
               Screen::Size size)
    : QWidget(parent)
    , client_(border > 0 ? new QWidget(this) : this)
    , border_(border) {
    static const bool accessible = (QAccessible::installFactory(screenAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(name);
    const QSize client(px(clientWidthTw), px(clientHeightTw));
    if (size == Size::Fixed)
        setFixedSize(client + QSize(2 * border, 2 * border));
    else
        resize(client + QSize(2 * border, 2 * border));
    if (client_ != this) {
        client_->setObjectName(name + QStringLiteral("_client"));
        client_->setGeometry(QRect(QPoint(border, border), client));
    }
}

bool Screen::ensureLoaded() {
    if (loaded_) return false;
    loaded_ = true;
    load();
    return true;
}

void Screen::showScreen() {
    ensureLoaded();
    show();
    raise();
    if (isWindow()) activateWindow();
}

void Screen::setOwner(QWidget* owner) {
    winId();
    owner->winId();
    windowHandle()->setTransientParent(owner->windowHandle());
    keepUnrolled(this, [this] { bringBack(); });
}

void Screen::bringBack() {
    if (!isVisible()) return;
    if (onWayland()) {
        // A Wayland program is not told whether the compositor minimised its window, and may not lift
        // it out of that state: a window that is not the active one is mapped anew. Not under the
        // notice, which is the window in front then, and whose owner must stay.
        const QWidget* modal = QApplication::activeModalWidget();
        if ((minimised_ || !isActiveWindow()) && (!modal || modal == this)) {
            minimised_ = false;
            // Coming back is no fresh show, even for a window the compositor never made active.
            shownSinceActive_ = false;
            Activations::broughtBack(this);
            remapping_ = true;
            hide();
            // Qt keeps the minimised state it asked for, and would ask for it again on the new map.
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            remapping_ = false;
        }
    } else if (minimised_ || isMinimized()) {
        minimised_ = false;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        // The window manager maps it again in its own time, and gives the focus to no window
        // it has not mapped yet: ask again once it is back on the screen.
        windowHandle()->installEventFilter(this);
    }
    raise();
    activateForThePupil(this);
}

bool Screen::eventFilter(QObject* watched, QEvent* e) {
    if (watched == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        raise();
        activateForThePupil(this);
    }
    return QWidget::eventFilter(watched, e);
}

void Screen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && isWindow() && isMinimized()) {
        // Each screen has its own way out: the window manager's minimise does not take it away.
        // The state is remembered until the window is active again, as Qt's own Wayland title bar
        // does not keep it.
        minimised_ = true;
        QTimer::singleShot(0, this, &Screen::bringBack);
    }
    QWidget::changeEvent(e);
}

bool Screen::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isWindow()) {
        minimised_ = false;
        const bool fresh = shownSinceActive_;
        if (isEnabled()) shownSinceActive_ = false;
        if (Activations::windowActivated(this, fresh)) activation();
    }
    return QWidget::event(e);
}

void Screen::showEvent(QShowEvent* e) {
    if (!e->spontaneous() && !remapping_) shownSinceActive_ = true;
    QWidget::showEvent(e);
}

void Screen::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A hidden window gives back the memory of its picture: two dozen drill screens would otherwise
    // each keep a full-size image for as long as the program runs. The next show paints it anew.
    if (isWindow() && !e->spontaneous() && !remapping_)
        if (QBackingStore* store = backingStore()) store->resize(QSize(1, 1));
}

void Screen::closeEvent(QCloseEvent* e) {
    // The system's close command never takes a screen away: each has its own way out.
    e->ignore();
}

void Screen::paintEvent(QPaintEvent*) {
    if (border_ <= 0) return;
    QPainter p(this);
    const QRect r = rect();
    if (border_ == 1) {
        // A thin single border.
        p.setPen(QColor(64, 64, 64));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // A fixed dialog border, raised.
    p.fillRect(r, QColor(212, 208, 200));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

void DoubleClickGuard::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    qApp->installEventFilter(new DoubleClickGuard(qApp));
}

bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (!watched->isWidgetType() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(e);
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonRelease) {
        const bool drop = dropping_;
        dropping_ = false;
        return drop;
    }
    Screen* screen = nullptr;
    for (QObject* o = watched; o && !screen; o = o->parent())
        screen = qobject_cast<Screen*>(o);
    const quint64 now = mouse->timestamp();
    const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool soon = lastScreen_ && now >= lastPress_ && now - lastPress_ < interval;
    if (screen && soon && screen != lastScreen_) {
        // A run of clicks stays on the screen it began on: each dropped press renews the window,
        // so the third and fourth clicks of a quick run are dropped as the second was.
        lastPress_ = now;
        dropping_ = true;
        return true;
    }
    lastScreen_ = screen;
    lastPress_ = now;
    return false;
}

QPointer<QWidget>& Activations::last() {
    static QPointer<QWidget> w;
    return w;
}

void Activations::broughtBack(QWidget* window) {
    last() = window;
}

bool Activations::windowActivated(QWidget* window, bool freshlyShown) {
    if (!window->isEnabled()) return false;
    const bool activation = freshlyShown || last() != window;
    last() = window;
    return activation;
}

} // namespace ui
