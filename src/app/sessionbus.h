// The program talks to no one: with no session bus around it must not make libdbus start one.
#pragma once

#include <QString>

namespace app {

// Whether the session bus must be switched off: no address is given and no bus socket of this
// user is waiting in the runtime directory (empty: none set). libdbus would otherwise launch a
// bus of its own, which writes into the home directory and outlives the program.
bool sessionBusMustBeOff(bool addressGiven, const QString& runtimeDir);

// Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" when sessionBusMustBeOff holds for this process's
// environment. An empty address, or one that only asks for a bus to be started ("autolaunch:"),
// counts as none: the user's bus in the runtime directory is taken where there is one. Call it before
// QApplication: the menu bar and the accessibility bridge reach for the bus while the application starts.
void keepOffAbsentSessionBus();

} // namespace app
