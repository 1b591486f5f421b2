// A virtual X server of the test's own for as long as the test runs, so that what the test does to
// it (its keyboard, real input through xdotool) touches no other test.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtTest>

class OwnXServer {
public:
    // The screen's size comes from HR_TEST_SCREEN ("640x480"), 1280 × 1024 without it.
    OwnXServer() {
        const QString size = qEnvironmentVariable("HR_TEST_SCREEN", QStringLiteral("1280x1024"));
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(10000)) return;
        // The display number comes once the server is ready; a busy machine may take a while.
        for (int i = 0; i < 60 && !xvfb_.canReadLine(); ++i)
            xvfb_.waitForReadyRead(500);
        if (!xvfb_.canReadLine()) return;
        display_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine().trimmed());
        qputenv("DISPLAY", display_.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~OwnXServer() {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
    }
    bool started() const { return !display_.isEmpty(); }
    QString error() { return QString::fromLocal8Bit(xvfb_.readAllStandardError()); }

    // Runs a program (xdotool, setxkbmap) against this server and returns its exit code. The test's
    // own windows go on taking their events meanwhile, as a program's do while a pupil clicks.
    int run(const QString& program, const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    QProcess xvfb_;
    QString display_;
};

// The main function of a test that needs its own X server.
#define HR_TEST_ON_OWN_X_SERVER(TestClass)                                                                   \
    int main(int argc, char* argv[]) {                                                                       \
        OwnXServer server;                                                                                   \
        if (!server.started()) {                                                                             \
            qCritical("Xvfb did not start: %s", qPrintable(server.error()));                                 \
            return 1;                                                                                        \
        }                                                                                                    \
        xServer = &server;                                                                                   \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
