// The program talks to no one: with no session bus around it must not make libdbus start one.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Whether the session bus must be switched off: no address is given and no bus socket of this
// user is waiting in the runtime directory (empty: none set). libdbus would otherwise launch a
// bus of its own, which writes into the home directory and outlives the program.
bool sessionBusMustBeOff(bool addressGiven, const QString& runtimeDir);

// The entries of a bus address list other than "autolaunch:", or nothing when the list has no
// entry, or has "autolaunch:" and no other entry that names a bus that is there (a socket path
// that is no socket names none): libdbus would go on to start a bus of its own.
QByteArray addressWithoutLaunching(const QByteArray& address, const QString& runtimeDir);

// Keeps libdbus from starting a bus: DBUS_SESSION_BUS_ADDRESS loses its "autolaunch:" entries, and
// where that leaves no bus there to reach (an empty address counts as none), the user's bus in the
// runtime directory is taken where there is one and "disabled:" set otherwise. Call it before
// QApplication: the menu bar and the accessibility bridge reach for the bus while the application starts.
void keepOffAbsentSessionBus();

} // namespace platform
