// The session bus is switched off exactly when there is none to talk to.
#include "platform/sessionbus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening-ready Unix socket at the given path, as a session bus has it; closed on destruction.
class SocketAt {
public:
    // On a failed socket call, or a path with no room left for the closing null byte in sun_path,
    // the constructor returns with bound_ false. The zeroed sockaddr_un ends the copied path with
    // a null byte. Binding alone creates the socket file at the path; listen is never called.
    explicit SocketAt(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        if (fd_ < 0 || p.size() >= qsizetype(sizeof a.sun_path)) return;
        std::copy(p.begin(), p.end(), a.sun_path);
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // Closing the descriptor leaves the socket file on disk; the temporary directory removes it.
    ~SocketAt() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Copying is deleted because two copies would close the same descriptor twice.
    SocketAt(const SocketAt&) = delete;
    SocketAt& operator=(const SocketAt&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_ = -1;
    bool bound_ = false;
};

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void offOnlyWithoutABus_data() {
        QTest::addColumn<QString>("address"); // null: not set
        QTest::addColumn<bool>("runtimeDirSet");
        QTest::addColumn<QString>("bus"); // what $XDG_RUNTIME_DIR/bus is: "", "socket", "file", "dir"
        QTest::addColumn<QString>("after");

        // unset is a default-constructed, hence null, QString.
        const QString unset, off = QStringLiteral("disabled:");
        const QString session = QStringLiteral("unix:path=/run/user/1000/bus");
        QTest::newRow("nothing set") << unset << false << "" << off;
        QTest::newRow("runtime dir without a bus") << unset << true << "" << off;
        QTest::newRow("bus socket in the runtime dir") << unset << true << "socket" << unset;
        QTest::newRow("a plain file named bus") << unset << true << "file" << off;
        QTest::newRow("a directory named bus") << unset << true << "dir" << off;
        QTest::newRow("address given, no runtime dir") << session << false << "" << session;
        QTest::newRow("address given beside a socket") << session << true << "socket" << session;
        // An empty address is treated like an unset one: switched off with no bus, left unset
        // beside a socket.
        QTest::newRow("empty address, no bus") << QString("") << true << "" << off;
        QTest::newRow("empty address beside a socket") << QString("") << true << "socket" << unset;
        // An address of autolaunch alone is switched off unless the runtime dir holds a bus
        // socket, in which case the variable is unset.
        QTest::newRow("autolaunch, no bus") << QString("autolaunch:") << true << "" << off;
        QTest::newRow("autolaunch with a scope") << QString("autolaunch:scope=*user") << false << "" << off;
        QTest::newRow("autolaunch beside a socket") << QString("autolaunch:") << true << "socket" << unset;
        // %1 stands for the bus socket in the runtime dir. libdbus takes the entries in turn, and
        // starts a bus for "autolaunch:" when it reached none before it.
        const QString here = QStringLiteral("unix:path=%1"),
                      missing = QStringLiteral("unix:path=/nonexistent");
        // Of a list, the entry reached first is kept and the autolaunch entry dropped, so this row
        // expects here alone after substitution.
        QTest::newRow("a bus, then autolaunch") << here + ";autolaunch:" << true << "socket" << here;
        QTest::newRow("autolaunch, then a bus") << "autolaunch:;" + here << true << "socket" << here;
        QTest::newRow("a missing bus, then autolaunch") << missing + ";autolaunch:" << true << "" << off;
        QTest::newRow("autolaunch, then a missing bus") << "autolaunch:;" + missing << false << "" << off;
        QTest::newRow("a missing bus and autolaunch beside a socket")
            << missing + ";autolaunch:" << true << "socket" << unset;
        QTest::newRow("a file, then autolaunch") << here + ";autolaunch:" << true << "file" << off;
        // A runtime entry beside a bus socket is kept on its own, without the autolaunch that
        // follows it.
        QTest::newRow("the runtime bus, then autolaunch")
            << QString("unix:runtime=yes;autolaunch:") << true << "socket" << QString("unix:runtime=yes");
        // The abstract entry is kept even with no runtime dir set.
        QTest::newRow("an abstract bus, then autolaunch")
            << QString("unix:abstract=/tmp/dbus-x;autolaunch:") << false << ""
            << QString("unix:abstract=/tmp/dbus-x");
        // An address without autolaunch is left as given, even when nothing is at its path.
        QTest::newRow("a missing bus alone") << missing << false << "" << missing;
        QTest::newRow("switched off already") << off << true << "socket" << off;
    }
    void offOnlyWithoutABus() {
        QFETCH(QString, address);
        QFETCH(bool, runtimeDirSet);
        QFETCH(QString, bus);
        QFETCH(QString, after);

        // Each row gets a fresh runtime dir, so no bus from an earlier row remains.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString busPath = runtime.filePath(QStringLiteral("bus"));
        // Declared after runtime, the socket is destroyed before the directory is removed.
        std::optional<SocketAt> socket;
        if (bus == "socket") {
            socket.emplace(busPath);
            QVERIFY(socket->bound());
        } else if (bus == "file") {
            QFile f(busPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (bus == "dir") {
            QVERIFY(QDir().mkdir(busPath));
        }
        // arg fills in the bus path, so "unix:path=%1" becomes "unix:path=" followed by the
        // temporary dir and "/bus".
        if (address.contains("%1")) address = address.arg(busPath);
        if (after.contains("%1")) after = after.arg(busPath);
        if (address.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        if (runtimeDirSet)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        else
            qunsetenv("XDG_RUNTIME_DIR");

        // Runs only after both variables are set or cleared, since it reads and rewrites the
        // process environment.
        platform::keepOffAbsentSessionBus();

        // Needed beside the next check: QString compares a null and an empty string as equal, so
        // only this line tells an unset variable from an empty one.
        QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !after.isNull());
        QCOMPARE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), after);
    }
};

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
