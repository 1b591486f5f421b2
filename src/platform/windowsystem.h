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
