// Wayland: the compositor places every window and keeps minimising to itself; Qt's own requests
// are all a program has.
#include "windowsystems.h"

namespace platform {

namespace {

class Wayland : public WindowSystem {
public:
    bool placesWindowsItself() const override { return true; }
};

} // namespace

const WindowSystem& wayland() {
    static const Wayland ws;
    return ws;
}

} // namespace platform
