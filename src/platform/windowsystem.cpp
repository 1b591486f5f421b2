/*
 * Chooses the running window system from Qt's platform plugin name, unless a test override is
 * alive, which then takes precedence over the plugin.
 */
#include "windowsystem.h"

#include "windowsystems.h"

#include <QGuiApplication>

namespace platform {

namespace {

const WindowSystem*& overridden() {
    static const WindowSystem* ws = nullptr;
    return ws;
}

} // namespace

const WindowSystem& windowSystemFor(QStringView platformName) {
    static const WindowSystem plain;
    if (platformName == u"xcb") return x11();
    if (platformName == u"wayland") return wayland();
    if (platformName == u"windows") return windows();
    return plain;
}

const WindowSystem& windowSystem() {
    if (const WindowSystem* ws = overridden()) return *ws;
    return windowSystemFor(QGuiApplication::platformName());
}

WindowSystemOverride::WindowSystemOverride(const WindowSystem& ws)
    : previous_(overridden()) {
    overridden() = &ws;
}

// Puts back the pointer saved at construction rather than null, so nested overrides unwind
// correctly only when destroyed in the reverse order of their creation.
WindowSystemOverride::~WindowSystemOverride() {
    overridden() = previous_;
}

} // namespace platform
