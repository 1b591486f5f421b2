#include "screen.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include "platform/windowsystem.h"

#include <algorithm>

namespace ui {

namespace {

// The frame the window manager put around a shown top-level window.
QMargins frameOf(const QWidget* w) {
    if (!w->isWindow() || w->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    if (const auto frame = platform::windowSystem().frameOf(w)) return *frame;
    // The window system's own word where there is one: Qt's frame geometry can lag behind it (in
    // the browser, a message box's frame stays unknown to it).
    if (const QWindow* window = w->windowHandle(); window && window->handle()) return window->frameMargins();
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Puts a widget's outer frame at a point. Qt may hold an older idea of where a shown window's frame
// is and then take the move for none: the window system is told in any case.
void placeFrame(QWidget* w, QPoint at) {
#ifdef Q_OS_WASM
    // The browser's Qt puts the inner area of a window where its frame was asked for.
    const QMargins frame = frameOf(w);
    at += QPoint(frame.left(), frame.top());
#endif
    w->move(at);
    if (w->isWindow() && w->isVisible() && w->windowHandle()) w->windowHandle()->setFramePosition(at);
}

} // namespace

bool onWayland() {
    return platform::windowSystem().placesWindowsItself();
}

void activateForThePupil(QWidget* w) {
    w->activateWindow();
    platform::windowSystem().activateByUser(w);
}

void showAnew(QWidget* w, Qt::WindowStates state, std::function<void()> shown) {
    w->hide();
    // Qt keeps the minimised state it asked for, and would ask for it again on the new map.
    const auto showAgain = [w, state = state & ~Qt::WindowMinimized, shown = std::move(shown)] {
        w->setWindowState(state);
        w->show();
        shown();
    };
    if (!platform::windowSystem().stillHolds(w)) {
        showAgain();
        return;
    }
    // An X11 window manager that has not let the window go takes the new show for the old window,
    // and may drop the state the program set for it (_NET_WM_STATE) when it lets go after all.
    auto* wait = new QTimer(w);
    wait->setInterval(10);
    const auto until = QDeadlineTimer(1000);
    QObject::connect(wait, &QTimer::timeout, w, [w, wait, until, showAgain] {
        if (platform::windowSystem().stillHolds(w) && !until.hasExpired()) return;
        wait->deleteLater();
        showAgain();
    });
    wait->start();
}

bool isMinimised(const QWidget* w) {
    return platform::windowSystem().minimised(w).value_or(w->isMinimized());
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
            // Only the program's own hiding ends the wait. A window manager that frames a window
            // only once it is mapped (mutter 44 and later) takes it off the screen and puts it back
            // inside the frame: Qt tells of that with a spontaneous hide and show.
            if (!e->spontaneous()) stop();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            // Not from within place itself: the browser's Qt moves a window at once, and delivers
            // the Move event inside the move.
            if (window_->isVisible() && !placing_ && !frameOf(window_).isNull()) {
                placing_ = true;
                place_();
                placing_ = false;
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
    bool placing_ = false;
};

} // namespace

void whenFramed(QWidget* window, std::function<void()> place) {
    if (window->isWindow()) new FrameWait(window, std::move(place));
}

void askForTitleBarOnly(QWidget* window, Border border) {
    platform::windowSystem().askForTitleBarOnly(window, border == Border::Sizable);
}

void keepUnrolled(QWidget* window, std::function<void()> unrolled) {
    platform::windowSystem().keepUnrolled(window, std::move(unrolled));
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
    // A minimised window is shown anew where it comes back only so (showAnew). Not under the notice,
    // which is the window in front then, and whose owner must stay.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool mayShowAnew = !modal || modal == this;
    if (onWayland()) {
        // A Wayland program is not told whether the compositor minimised its window: a window that
        // is not the active one is shown anew.
        if ((minimised_ || !isActiveWindow()) && mayShowAnew) {
            minimised_ = false;
            // Coming back is no fresh show, even for a window the compositor never made active.
            shownSinceActive_ = false;
            Activations::broughtBack(this);
            remapping_ = true;
            showAnew(this, windowState(), [this] { remapping_ = false; });
        }
    } else if (minimised_ || isMinimised(this)) {
        minimised_ = false;
        if (mayShowAnew && platform::windowSystem().bringsBackOnlyAnew()) {
            remapping_ = true;
            showAnew(this, windowState(), [this] { remapping_ = false; });
        } else {
            setWindowState(windowState() & ~Qt::WindowMinimized);
        }
        // The window manager maps it again in its own time, and gives the focus to no window
        // it has not mapped yet: ask again once it is back on the screen.
        windowHandle()->installEventFilter(this);
    }
    raise();
    activateForThePupil(this);
}

void Screen::inUse() {
    if (!isWindow() || !shownSinceActive_ || !isEnabled()) return;
    shownSinceActive_ = false;
    if (Activations::windowActivated(this, true)) activation();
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
    const quint64 now = mouse->timestamp();
    const bool soon =
        lastScreen_ && now >= lastClick_ &&
        now - lastClick_ <
            std::max(RunGap, quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    lastClick_ = now; // each click of a run, dropped or not, renews its gap
    if (type == QEvent::MouseButtonRelease) {
        const bool drop = dropping_;
        dropping_ = false;
        return drop;
    }
    Screen* screen = nullptr;
    for (QObject* o = watched; o && !screen; o = o->parent())
        screen = qobject_cast<Screen*>(o);
    if (screen && soon && screen != lastScreen_) {
        dropping_ = true; // a run of clicks stays on the screen it began on
        return true;
    }
    lastScreen_ = screen;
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
