// What the screens need of the window system beyond Qt: the frame a window manager puts around a
// window, an activation that counts as the pupil's own, a title bar without buttons, how keys are
// numbered, and whether the windows are placed by the program at all. One implementation per
// window system (X11, Wayland, Windows); the screens know only this interface.
#pragma once

#include <QMargins>
#include <QStringView>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// How the window system numbers the physical keys in QKeyEvent::nativeScanCode().
enum class ScanCodes {
    Xkb, // X11 and Wayland: the XKB keycode, the evdev code + 8 (the number row is 10..19)
    Pc,  // Windows: the PC scan code (the number row is 0x02..0x0B)
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Whether the compositor places every window itself, tells a program nothing of minimising and
    // lets it lift no window out of that state (Wayland).
    virtual bool placesWindowsItself() const { return false; }

    // Whether a window comes back from minimised only shown anew (hidden and shown again, a new window
    // to the window manager), not lifted out of that state in place: on Wayland, where a program may
    // not lift it out, and on X11 through XWayland, where the compositor, not the X server, hands the
    // pointer to a window, and KWin hands it to no X11 window that comes back in place under it.
    virtual bool bringsBackOnlyAnew() const { return placesWindowsItself(); }

    // The frame around a shown top-level window as the window system has it now, or nothing where
    // Qt's own idea of it is to be taken.
    virtual std::optional<QMargins> frameOf(const QWidget*) const { return std::nullopt; }

    // Makes the window active as a direct action of the pupil, past any focus-stealing prevention.
    // Qt's own activateWindow() has been called already.
    virtual void activateByUser(QWidget*) const {}

    // Asks for a title bar and a border, and no minimise, maximise or close button, where the
    // window's flags are not enough to say so.
    virtual void askForTitleBarOnly(QWidget*, bool /*sizable*/) const {}

    // Undoes the window manager's roll-up (shading) of a shown top-level window at once, then runs
    // `unrolled`; where windows are not rolled up, nothing.
    virtual void keepUnrolled(QWidget*, std::function<void()> /*unrolled*/) const {}

    // Whether the window manager still holds a top-level window the program has hidden: it has not
    // let it go yet, and would take a new show of it for the old window, in the old window's state.
    virtual bool stillHolds(const QWidget*) const { return false; }

    // Whether the window manager has minimised a shown top-level window, as it says itself; nothing
    // where it does not say, or Qt's own idea of it is to be taken.
    virtual std::optional<bool> minimised(const QWidget*) const { return std::nullopt; }

    virtual ScanCodes scanCodes() const { return ScanCodes::Xkb; }
};

// The window system the program runs on, chosen by Qt's platform plugin ("xcb", "wayland",
// "windows"; any other, such as "offscreen", gets the plain behaviour of the base class).
const WindowSystem& windowSystem();

// The implementation for a platform plugin's name.
const WindowSystem& windowSystemFor(QStringView platformName);

// For tests: makes another window system the running one for as long as it lives.
class WindowSystemOverride {
public:
    explicit WindowSystemOverride(const WindowSystem& ws);
    ~WindowSystemOverride();
    WindowSystemOverride(const WindowSystemOverride&) = delete;
    WindowSystemOverride& operator=(const WindowSystemOverride&) = delete;

private:
    const WindowSystem* previous_;
};

} // namespace platform
