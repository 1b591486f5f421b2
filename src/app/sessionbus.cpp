#include "sessionbus.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// libdbus takes $XDG_RUNTIME_DIR/bus when it is a socket owned by this user.
bool busSocketIn(const QString& runtimeDir) {
    if (runtimeDir.isEmpty()) return false;
    struct stat s {};
    const QByteArray path = QFile::encodeName(runtimeDir + QStringLiteral("/bus"));
    return ::stat(path.constData(), &s) == 0 && S_ISSOCK(s.st_mode) && s.st_uid == ::getuid();
}

// Whether an address names a bus that is there: an empty one names none, and "autolaunch:" asks
// libdbus to start one.
bool namesABus(const QByteArray& address) {
    for (const QByteArray& entry : address.split(';')) {
        const QByteArray transport = entry.trimmed().split(':').value(0);
        if (!transport.isEmpty() && transport != "autolaunch") return true;
    }
    return false;
}

} // namespace

bool sessionBusMustBeOff(bool addressGiven, const QString& runtimeDir) {
    return !addressGiven && !busSocketIn(runtimeDir);
}

void keepOffAbsentSessionBus() {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (namesABus(qgetenv("DBUS_SESSION_BUS_ADDRESS"))) return;
    if (sessionBusMustBeOff(false, runtimeDir))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // libdbus then finds the user's bus in the runtime directory
}

} // namespace app
