// What all screens of the program share: a name, a client area in twips, load and activation
// work, and the one rule that places a screen on the display.
#pragma once

#include "twips.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

// Left := (display width − outer width) ÷ 2, Top := (display height − outer height) ÷ 2, in
// twips and single precision. A top-level screen is placed on its display; a screen inside the
// main frame is placed, by the same numbers, within the frame's inner area. Where the numbers would
// put its top left corner off the display's free area (or the frame's inner area), it goes to the
// edge of that area.
void CenterOnScreen(QWidget* screen);

// Whether the program runs on a Wayland compositor, which places every window itself, tells a
// program nothing of minimising and lets it lift no window out of that state.
bool onWayland();

// Makes a top-level window the active one, as the pupil's own doing (a click on the frame, a window
// that must not stay minimised): on X11 the request says so, as a pager's does, so that no window
// manager's focus-stealing prevention turns it down, and the window manager shows a minimised
// window again.
void activateForThePupil(QWidget* window);

// Brings a shown top-level window back from minimised the one way every window system takes alike:
// off the display, then shown anew, in `state` (without the minimised state), and then `shown` runs.
// A Wayland program may not lift its window out of that state at all. On X11 one lifted out of it in
// place is mapped again as the same window, and KWin, on Wayland, hands the pointer of such an X11
// window that comes back under it to no one: the pupil's moves and clicks stay where they were, on
// another button or none, until the pointer leaves the window through its title bar. A window shown
// anew is a new one to the window manager, once it has let the old one go (which may take a moment:
// the window is shown again only then, after at most a second).
void showAnew(QWidget* window, Qt::WindowStates state, std::function<void()> shown);

// Whether a shown top-level window is minimised: as the window manager says, where it says (on
// X11), else as Qt has it.
bool isMinimised(const QWidget* window);

class Screen : public QWidget {
    Q_OBJECT
public:
    enum class Size { Fixed, Sizable };
    // border: pixels of border drawn around the client area: a raised dialog border (screens
    // inside the frame), or with 1 a thin single line (frameless top-level screens).
    Screen(const QString& name, int clientWidthTw, int clientHeightTw, int border = 0,
           QWidget* parent = nullptr, Size size = Size::Fixed);

    // The area the controls lie on; the whole screen for a screen without a border of its own.
    QWidget* client() const { return client_; }

    // Runs the load work once, the first time; returns whether this call did.
    bool ensureLoaded();
    bool isLoaded() const { return loaded_; }

    // Makes the screen visible and brings it to the front; a top-level screen also asks to become
    // the active window (its activation work runs when it does).
    void showScreen();

    // The activation work. Top-level screens run it themselves when they become active; screens
    // inside the main frame get it from the frame.
    void runActivation() { activation(); }

    // Makes this top-level screen a window owned by another (transient for it): the window system
    // keeps it above its owner and places it with it. Enabling stays apart: a disabled owner does
    // not disable the screens it owns.
    void setOwner(QWidget* owner);

    // Brings a shown top-level screen back to the front after the window manager minimised or
    // covered it, without counting as a fresh show: its activation work runs only if the program's
    // focus comes to it from another of its windows. A minimised screen does this by itself.
    void bringBack();

    // The pupil works in this top-level screen. If the window system has not made it the active
    // window since it was shown (a Wayland compositor need not, until the pupil clicks it), this
    // counts as that activation: its work is done before the pupil's, not in the middle of it.
    void inUse();

protected:
    virtual void load() {}
    virtual void activation() {}

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QWidget* client_;
    int border_;
    bool loaded_ = false;
    bool shownSinceActive_ = false;
    bool remapping_ = false; // hidden and shown only to come back from minimised
    bool minimised_ = false;
};

// A double-click whose first click brought up another screen must not land on it: a press (Qt
// delivers the second one as a double-click) that comes within a run's gap of the last click on
// another screen is dropped, with its release. A dropped click counts as the last one, so a triple or
// quadruple click ends on the screen where it began. One filter on the application does this for
// every screen, inside the main frame or a window of its own.
class DoubleClickGuard : public QObject {
    Q_OBJECT
public:
    // Clicks this close (from one's release to the next press) are one run, however short the
    // system's double-click interval: a young pupil's double click may come 450 to 700 ms apart.
    static constexpr quint64 RunGap = 700;

    // Installs the guard on the running application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;

    QPointer<Screen> lastScreen_; // where the last left press went
    quint64 lastClick_ = 0;       // the time of the last left press or release (the event's time)
    bool dropping_ = false;       // the release of a dropped press is dropped too
};

// Runs `place` as soon as the window manager has put its frame around the shown top-level widget
// (its outer size, title bar and borders, is known only then), and after each move the window
// manager makes until the widget is first active. Nothing runs where no frame comes (no window
// manager, or a frameless window), nor once the widget is hidden again.
void whenFramed(QWidget* window, std::function<void()> place);

// Asks the window manager for a title bar and a border (sizable or fixed), and no minimise, maximise
// or close button: on X11 through the Motif hints, whose decorations Qt leaves unset (it only
// restricts the actions). Elsewhere the window's flags say it.
enum class Border { Fixed, Sizable };
void askForTitleBarOnly(QWidget* window, Border border);

// Keeps a shown top-level widget from being rolled up (shaded) by the window manager: on X11 the
// roll-up is undone at once, then `unrolled` runs (to bring back the window the pupil works in).
// Elsewhere, and for a widget that is destroyed, nothing happens.
void keepUnrolled(QWidget* window, std::function<void()> unrolled);

// Places a top-level widget so that its outer frame is centred over another window's.
void centreOver(QWidget* window, QWidget* over);

// Tells a real activation of a top-level window from a return of the program's focus to the
// window that had it: only a move from another window of the program, or a fresh show, counts.
// Dialogs are not windows of the program in this sense.
class Activations {
public:
    // Called when a program window becomes the active window; returns whether that is an
    // activation. A disabled window never becomes active.
    static bool windowActivated(QWidget* window, bool freshlyShown);
    // The window in use is brought back (mapped anew on Wayland): its next activation is a return.
    static void broughtBack(QWidget* window);

private:
    static QPointer<QWidget>& last();
};

} // namespace ui
