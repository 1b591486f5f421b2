// Which of Qt's platforms the program asks for at start-up.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// The platform to ask Qt for, or nothing to leave the choice to Qt. In a Wayland session that has
// XWayland beside it (DISPLAY is set), the program runs on X11: there it can place its windows,
// keep its menus and drill screens in front of the main frame and bring back a window the pupil
// minimised, which a Wayland program may not. A platform the user chose (QT_QPA_PLATFORM, or
// -platform on the command line) wins. getenv reads the environment; args are the command line.
std::optional<std::string> platformToAskFor(const std::function<const char*(const char*)>& getenv, int argc,
                                            const char* const* argv);

// Asks Qt for that platform, before the QApplication is made. X11 comes with Wayland behind it,
// should XWayland not answer.
void askForPlatform(int argc, const char* const* argv);

} // namespace app
