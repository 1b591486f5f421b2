// Where no X11 can run, its name gets the plain behaviour.
#include "windowsystems.h"

namespace platform {

const WindowSystem& x11() {
    static const WindowSystem plain;
    return plain;
}

} // namespace platform
