// The implementations of the window-system interface, one per file. Each is built where its
// window system can run; where it cannot, a plain stand-in takes its name.
#pragma once

#include "windowsystem.h"

namespace platform {

const WindowSystem& x11();
const WindowSystem& wayland();
const WindowSystem& windows();

} // namespace platform
