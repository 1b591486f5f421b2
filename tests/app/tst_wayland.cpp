// The program on a Wayland compositor: every title-bar action the compositor or Qt's own title bar
// offers on each kind of window, and the pupil goes on. Runs under tests/wm/wayland.sh, which starts
// a compositor of its own; a protocol error ends the process and with it this test.
#include "programdriver.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryFile>
#include <QWindow>

namespace {

// What the buttons of a title bar do to a window: minimise, maximise, restore, close.
void pressEveryTitleBarButton(QWidget* w) {
    QVERIFY(w->windowHandle());
    // A window may go for good on the way (the notice, minimised, counts as read).
    const QPointer<QWidget> alive(w);
    for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowNoState}) {
        if (!alive || !alive->windowHandle()) return;
        alive->windowHandle()->setWindowState(state);
        QTest::qWait(150);
    }
    if (!alive || !alive->windowHandle()) return;
    alive->windowHandle()->close();
    QTest::qWait(150);
}

// A method call on the session bus, waited for; the reply, or the error.
QDBusMessage callOnTheBus(const QString& service, const QString& path, const QString& interface,
                          const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) qWarning() << method << reply.errorMessage();
    return reply;
}

// Real input through the compositor's seat, as a pupil's mouse and keyboard give it:
// - xdotool on the X server a nested compositor's window is on (HR_POINTER_DISPLAY), where the
//   output's top left is that server's top left;
// - or, where mutter runs headless (HR_SEAT=mutter), a keyboard and pointer that mutter makes for a
//   remote-desktop session over the session bus: they go through its input handling as any device.
class Seat {
public:
    static bool available() {
        return qEnvironmentVariableIsSet("HR_POINTER_DISPLAY") || qEnvironmentVariable("HR_SEAT") == "mutter";
    }

    // A click as a pupil's: a nested compositor loses a press and release sent at once.
    bool clickAt(QPoint at) {
        if (!remote()) {
            return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "mousedown", "1",
                            "sleep", "0.1", "mouseup", "1"});
        }
        constexpr int leftButton = 0x110; // BTN_LEFT
        // Relative moves only (absolute ones need a screen cast): first to the top left corner,
        // where the pointer stops, then to the point.
        bool ok = session("NotifyPointerMotionRelative", {-100000.0, -100000.0}) &&
                  session("NotifyPointerMotionRelative", {double(at.x()), double(at.y())}) &&
                  session("NotifyPointerButton", {leftButton, true});
        QTest::qWait(100);
        return session("NotifyPointerButton", {leftButton, false}) && ok;
    }

    // Digits and Latin letters, 120 ms apart.
    bool type(const QString& keys) {
        if (!remote()) return xdotool({"type", "--delay", "120", keys});
        for (QChar key : keys) {
            const uint keysym = key.unicode(); // the same number for ASCII
            if (!session("NotifyKeyboardKeysym", {keysym, true})) return false;
            QTest::qWait(20);
            if (!session("NotifyKeyboardKeysym", {keysym, false})) return false;
            QTest::qWait(100);
        }
        return true;
    }

private:
    static bool remote() { return !qEnvironmentVariableIsSet("HR_POINTER_DISPLAY"); }

    static bool xdotool(const QStringList& arguments) {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", qEnvironmentVariable("HR_POINTER_DISPLAY"));
        xdotool.setProcessEnvironment(environment);
        xdotool.start("xdotool", arguments);
        return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
    }

    // The remote-desktop session, started on first use; it lasts as long as this process's
    // connection to the bus.
    bool session(const char* method, const QVariantList& arguments) {
        static const QString service = "org.gnome.Mutter.RemoteDesktop";
        if (path_.isEmpty()) {
            const QDBusReply<QDBusObjectPath> created =
                callOnTheBus(service, "/org/gnome/Mutter/RemoteDesktop", service, "CreateSession");
            if (!created.isValid()) return false;
            path_ = created.value().path();
            if (!session("Start", {})) return false;
        }
        return callOnTheBus(service, path_, service + ".Session", method, arguments).type() ==
               QDBusMessage::ReplyMessage;
    }

    QString path_;
};

Seat& seat() {
    static Seat seat;
    return seat;
}

bool clickAt(QPoint at) {
    return seat().clickAt(at);
}

// Has KWin minimise its active window, as its own title bar's button does: the program is not
// told. Through a KWin script, loaded and run over the session bus.
bool kwinMinimisesTheActiveWindow() {
    QTemporaryFile script(QDir::tempPath() + "/minimise-XXXXXX.js");
    if (!script.open()) return false;
    script.write("const w = workspace.activeWindow || workspace.activeClient;\n"
                 "if (w) w.minimized = true;\n");
    script.close();
    const QString kwin = "org.kde.KWin";
    const QDBusReply<int> id = callOnTheBus(kwin, "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                                            {script.fileName(), "hr-minimise"});
    if (!id.isValid()) return false;
    // KWin 6 puts the script at /Scripting/ScriptID, KWin 5 at /ID.
    const auto run = [&](const QString& path) {
        return callOnTheBus(kwin, path, "org.kde.kwin.Script", "run").type() == QDBusMessage::ReplyMessage;
    };
    const bool ran =
        run(QString("/Scripting/Script%1").arg(id.value())) || run(QString("/%1").arg(id.value()));
    callOnTheBus(kwin, "/Scripting", "org.kde.kwin.Scripting", "unloadScript", {"hr-minimise"});
    return ran;
}

bool type(const QString& keys) {
    return seat().type(keys);
}

// From the welcome screen to a game of "H + T" whose sums are all 110 + 10, with the keyboard in
// the answer box of the active drill screen.
void startAGame(ProgramDriver& p) {
    QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
    p.click("frmmecenaat1", "cmdkombinnen");
    p.click("frmSplash", "cmdplus");
    QVERIFY(QTest::qWaitForWindowExposed(p.screen("frmbasis")));
    p.openKind("train40", {1, 1, 1, 5});
    ui::Screen* drill = p.screen("train40");
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    p.click("train40", "cmdStart");
    auto* answer = p.control<QLineEdit>("train40", "txtAntwoord");
    QTRY_VERIFY(answer->hasFocus() && drill->isActiveWindow());
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            QSKIP("needs a Wayland compositor: run tests/wm/wayland.sh");
    }

    void everyTitleBarButtonOnEveryWindow() {
        ProgramDriver p;
        QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        ui::Screen* menu = p.screen("frmbasis");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(menu->windowHandle()->transientParent(), p.frame()->windowHandle());
        // Qt draws the title bar, unless the compositor draws it itself (KWin does).
        if (!qEnvironmentVariableIsSet("HR_COMPOSITOR_DECORATES"))
            QVERIFY2(menu->windowHandle()->frameMargins().top() > 0, "the menu has no title bar");
        pressEveryTitleBarButton(menu);
        QVERIFY(p.shown("frmbasis"));

        p.openKind("train40", {1, 1, 1, 5}); // 110 + 10 = ?
        ui::Screen* drill = p.screen("train40");
        QVERIFY(QTest::qWaitForWindowExposed(drill));
        QCOMPARE(drill->windowHandle()->transientParent(), p.frame()->windowHandle());
        QCOMPARE(drill->windowHandle()->frameMargins(), QMargins()); // no title bar, no buttons
        p.click("train40", "cmdStart");
        QTest::keyClicks(p.control("train40", "txtAntwoord"), "120");
        QCOMPARE(p.text("train40", "Lbltotaal"), QString("1"));

        // The notice, with its own title bar.
        bool noticeSeen = false;
        QTimer::singleShot(300, [&] {
            // Minimised, it goes for good.
            const QPointer<QMessageBox> notice =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(notice);
            noticeSeen = true;
            QCOMPARE(notice->windowHandle()->transientParent(), drill->windowHandle());
            pressEveryTitleBarButton(notice);
            if (notice && notice->isVisible()) notice->button(QMessageBox::Ok)->click();
        });
        QTest::keyClicks(p.control("train40", "txtAntwoord"), "a");
        QTRY_VERIFY(noticeSeen && !QApplication::activeModalWidget());

        // The frame's buttons while the game runs: the drill screen stays up.
        pressEveryTitleBarButton(p.frame());
        QVERIFY(p.shown("train40"));
        QCOMPARE(p.ended, 0);

        // And the pupil goes on: the game's end, back to the menu and the chooser.
        QTest::keyClicks(p.control("train40", "txtAntwoord"), "120");
        p.fire("train40", "Tmrchrono", 61);
        p.click("train40", "Cmdstop");
        QVERIFY(p.shown("frmbasis"));
        p.click("frmbasis", "Cmdeinde");
        QVERIFY(p.shown("frmSplash"));
        QVERIFY(p.frame()->isEnabled());
        QCOMPARE(p.count(), QString("2"));
    }

    // The pupil clicks the frame beside the drill screen during a game, then types on: the digits
    // still go into the answer box, with the compositor's own pointer and keyboard.
    void frameClickDuringAGame() {
        if (!Seat::available())
            QSKIP("needs a compositor with a seat: mutter or kwin under tests/wm/wayland.sh");
        ProgramDriver p;
        QTRY_VERIFY(p.frame()->isMaximized());
        startAGame(p);
        if (QTest::currentTestFailed()) return;
        QVERIFY(type("120"));
        QTRY_COMPARE(p.text("train40", "Lbltotaal"), QString("1"));

        // The output's bottom right corner is the maximised frame's, wherever the drill screen is.
        const QSize output = p.frame()->screen()->size();
        for (int click = 0; click < 2; ++click) {
            QVERIFY(clickAt({output.width() - 10, output.height() - 10}));
            QTest::qWait(300);
            QVERIFY(p.shown("train40"));
            QVERIFY(type("120"));
            QTRY_COMPARE(p.text("train40", "Lbltotaal"), QString::number(2 + click));
        }
        p.fire("train40", "Tmrchrono", 61);
        p.click("train40", "Cmdstop");
        QVERIFY(p.shown("frmbasis"));
    }

    // The menu is minimised from its title bar (Qt's on mutter, KWin's own, of which the program is
    // not told); the pupil clicks the frame, and the menu is back in front, the active window.
    void minimisedMenuComesBackOnAFrameClick() {
        if (!Seat::available())
            QSKIP("needs a compositor with a seat: mutter or kwin under tests/wm/wayland.sh");
        ProgramDriver p;
        QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
        QTRY_VERIFY(p.frame()->isMaximized());
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        ui::Screen* menu = p.screen("frmbasis");
        QTRY_VERIFY(menu->isActiveWindow());
        if (qEnvironmentVariableIsSet("HR_COMPOSITOR_DECORATES"))
            QVERIFY(kwinMinimisesTheActiveWindow());
        else
            menu->windowHandle()->setWindowState(Qt::WindowMinimized);
        // KWin gives the keyboard to the disabled frame, which brings the menu back by itself.
        QTest::qWait(500);

        // The nested compositor may take a first click only to focus its own window: a pupil
        // clicks again.
        const QSize output = p.frame()->screen()->size();
        for (int click = 0; click < 3 && !menu->isActiveWindow(); ++click) {
            QVERIFY(clickAt({output.width() - 10, output.height() - 10}));
            QTest::qWait(500);
        }
        QTRY_VERIFY(menu->isActiveWindow());
        QVERIFY(!p.frame()->isEnabled());
        p.click("frmbasis", "Cmdeinde");
        QVERIFY(p.shown("frmSplash"));
    }

    // KWin minimises the notice from the title bar it draws itself, and does not tell the program:
    // the notice counts as read, and the pupil's keys go into the answer box again.
    void noticeMinimisedByKWin() {
        if (!qEnvironmentVariableIsSet("HR_COMPOSITOR_DECORATES") || !Seat::available())
            QSKIP("needs KWin with a seat: tests/wm/wayland.sh kwin");
        ProgramDriver p;
        startAGame(p);
        if (QTest::currentTestFailed()) return;
        auto* answer = p.control<QLineEdit>("train40", "txtAntwoord");

        bool seen = false, minimised = false, closedByHand = false;
        QTimer watch; // the notice comes up while the keys are typed
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, [&] {
            auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!notice || !notice->isActiveWindow()) return;
            watch.stop();
            seen = true;
            minimised = kwinMinimisesTheActiveWindow();
            // The notice must go by itself; this only ends the test's wait when it does not.
            QTimer::singleShot(5000, notice, [&closedByHand, notice] {
                closedByHand = true;
                notice->button(QMessageBox::Ok)->click();
            });
        });
        watch.start();
        QVERIFY(type("a"));
        QTRY_VERIFY_WITH_TIMEOUT(seen && !QApplication::activeModalWidget(), 10000);
        QVERIFY(minimised);
        QVERIFY2(!closedByHand, "the minimised notice stayed up");
        QCOMPARE(answer->text(), QString());
        // KWin hands the keyboard back to the drill screen a moment after the notice went (up to
        // a few hundred milliseconds on a cold start); keys typed before that reach no window.
        QTRY_VERIFY(p.screen("train40")->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), answer);
        QVERIFY(type("120"));
        QTRY_COMPARE(p.text("train40", "Lbltotaal"), QString("1"));
    }

    // The compositor minimises the frame from its title bar while a menu is up, and tells the
    // program no more than that the frame is no longer maximised. The menu's stop sign must bring
    // the frame back, maximised, with the chooser.
    void frameMinimisedWhileAMenuIsUp() {
        ProgramDriver p;
        QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
        QVERIFY(QTest::qWaitForWindowActive(p.frame()));
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        QVERIFY(QTest::qWaitForWindowExposed(p.screen("frmbasis")));
        p.frame()->windowHandle()->setWindowState(Qt::WindowNoState);
        QTest::qWait(150);
        p.click("frmbasis", "Cmdeinde");
        QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
        QTRY_VERIFY(p.frame()->isMaximized());
        QVERIFY(p.shown("frmSplash"));
        QVERIFY(p.frame()->isEnabled());
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
