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

// Whether libdbus could reach a bus at an address other than by starting one: "autolaunch:" asks
// it to start one, and a socket path that is not a socket names none. Other transports are taken
// as they are.
bool reachable(const QByteArray& entry, const QString& runtimeDir) {
    const qsizetype colon = entry.indexOf(':');
    const QByteArray transport = entry.left(colon).trimmed();
    if (colon < 0 || transport.isEmpty() || transport == "autolaunch") return false;
    if (transport != "unix") return true;
    for (const QByteArray& key : entry.mid(colon + 1).split(',')) {
        if (key.startsWith("path=")) {
            struct stat s {};
            return ::stat(QByteArray::fromPercentEncoding(key.mid(5)).constData(), &s) == 0 &&
                   S_ISSOCK(s.st_mode);
        }
        if (key == "runtime=yes") return busSocketIn(runtimeDir);
    }
    return true; // an abstract socket
}

} // namespace

QByteArray addressWithoutLaunching(const QByteArray& address, const QString& runtimeDir) {
    QByteArrayList kept;
    bool launches = false, reaches = false;
    for (const QByteArray& entry : address.split(';')) {
        if (entry.trimmed().isEmpty()) continue;
        if (entry.left(entry.indexOf(':')).trimmed() == "autolaunch") {
            launches = true;
            continue;
        }
        kept.append(entry);
        reaches = reaches || reachable(entry, runtimeDir);
    }
    // Without "autolaunch:" an address that reaches nothing only fails; it is left as it is.
    if (!launches) return kept.isEmpty() ? QByteArray() : address;
    return reaches ? kept.join(';') : QByteArray();
}

bool sessionBusMustBeOff(bool addressGiven, const QString& runtimeDir) {
    return !addressGiven && !busSocketIn(runtimeDir);
}

void keepOffAbsentSessionBus() {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QByteArray given = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Where libdbus fails on every other entry it takes "autolaunch:": only a bus it can reach counts.
    const QByteArray address = addressWithoutLaunching(given, runtimeDir);
    if (!address.isEmpty()) {
        if (address != given) qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return;
    }
    if (sessionBusMustBeOff(false, runtimeDir))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // libdbus then finds the user's bus in the runtime directory
}

} // namespace platform
