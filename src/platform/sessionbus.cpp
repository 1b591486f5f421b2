#include "sessionbus.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// libdbus takes $XDG_RUNTIME_DIR/bus when it is a socket owned by this user.
bool busSocketIn(const QString& runtimeDir) {
    if (runtimeDir.isEmpty()) return false;
    struct stat s {};
    const QByteArray path = QFile::encodeName(runtimeDir + QStringLiteral("/bus"));
    return ::stat(path.constData(), &s) == 0 && S_ISSOCK(s.st_mode) && s.st_uid == ::getuid();
}

} // namespace

bool sessionBusMustBeOff(bool addressGiven, const QString& runtimeDir) {
    return !addressGiven && !busSocketIn(runtimeDir);
}

void keepOffAbsentSessionBus() {
    if (sessionBusMustBeOff(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                            qEnvironmentVariable("XDG_RUNTIME_DIR")))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace platform
