// Typing answers under a real X server with a Belgian AZERTY keyboard: the keys a pupil presses go
// through the X server, its keymap and Qt's key handling, as on the pupils' computers. The test
// starts a virtual X server of its own, so that changing its keyboard touches no other test.
#include "programdriver.h"

#include <QMessageBox>
#include <QProcess>
#include <QStyleHints>

namespace {

QString display; // the test's own X server, ":N"

// Runs a program against the test's X server and returns its exit code.
int runOnDisplay(const QString& program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    // xdotool reads the characters it types in the locale's character set: the AZERTY row's é, è,
    // ç, à and § need UTF-8, whatever locale the test runs in (C.UTF-8 is always there).
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramDriver> program_;
    int notices_ = 0;
    QTimer noticeWatch_;

    void openTrain40() {
        if (program_->screen("train40")) return;
        if (!program_->shown("frmSplash")) program_->click("frmmecenaat1", "cmdkombinnen");
        program_->click("frmSplash", "cmdplus");
        QVERIFY(QTest::qWaitForWindowExposed(program_->screen("frmbasis")));
        program_->openKind("train40", {2, 3, 4, 5});
        QVERIFY(QTest::qWaitForWindowActive(program_->screen("train40")));
    }

private slots:
    void initTestCase() {
        QCOMPARE(runOnDisplay("setxkbmap", {"be"}), 0);
        program_ = std::make_unique<ProgramDriver>();
        QVERIFY(QTest::qWaitForWindowExposed(program_->frame()));

        // The notice is closed as soon as it comes up, and counted.
        connect(&noticeWatch_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++notices_;
                box->button(QMessageBox::Ok)->click();
            }
        });
        noticeWatch_.start(20);
    }

    // A double-click on the welcome button, where the chooser's stop sign comes up under the pointer,
    // shows the chooser and nothing more.
    void doubleClickOnTheWelcomeButton() {
        QVERIFY(program_->shown("frmmecenaat1"));
        // The chooser is not there yet: where its stop sign will lie follows from the two layouts.
        const QWidget* start = program_->control("frmmecenaat1", "cmdkombinnen");
        const QPoint stopSign =
            start->mapToGlobal(QPoint(ui::px(5137 - 3600 + 607), ui::px(2692 - 1080 + 607)));
        QCOMPARE(runOnDisplay("xdotool", {"mousemove", "--sync", QString::number(stopSign.x()),
                                          QString::number(stopSign.y()), "click", "--repeat", "2", "--delay",
                                          "80", "1"}),
                 0);
        QTRY_VERIFY(program_->shown("frmSplash"));
        QCOMPARE(program_->control("frmSplash", "Command1")
                     ->rect()
                     .contains(program_->control("frmSplash", "Command1")->mapFromGlobal(stopSign)),
                 true);
        QTest::qWait(2 * QGuiApplication::styleHints()->mouseDoubleClickInterval());
        QVERIFY(!program_->shown("frminfo"));
        QCOMPARE(program_->ended, 0);
    }

    void cleanupTestCase() { program_.reset(); }

    void typing_data() {
        QTest::addColumn<QList<int>>("digits"); // the sum's digits, HT + T: h1, t1, t2 and its place
        QTest::addColumn<QStringList>("xdotool");
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("notices");
        // The unshifted number row of a Belgian keyboard: & é " ' ( § è ! ç à for 1 to 0; the five
        // answers use every key of it.
        const QStringList type{"type", "--delay", "40"};
        QTest::newRow("120 + 30 = 150: & ( à") << QList{1, 2, 3, 5} << type + QStringList{"&(à"} << "1" << 0;
        QTest::newRow("430 + 50 = 480: ' ! à") << QList{4, 3, 5, 5} << type + QStringList{"'!à"} << "1" << 0;
        QTest::newRow("610 + 80 = 690: § ç à") << QList{6, 1, 8, 5} << type + QStringList{"§çà"} << "1" << 0;
        QTest::newRow("230 + 40 = 270: é è à") << QList{2, 3, 4, 5} << type + QStringList{"éèà"} << "1" << 0;
        QTest::newRow("310 + 10 = 320: \" é à")
            << QList{3, 1, 1, 5} << type + QStringList{"\"éà"} << "1" << 0;
        // With Shift the row gives its digits on AZERTY, as ever.
        QTest::newRow("Shift and the number row")
            << QList{2, 3, 4, 5} << type + QStringList{"270"} << "1" << 0;
        QTest::newRow("keypad, NumLock off")
            << QList{2, 3, 4, 5} << QStringList{"key", "--delay", "40", "KP_Down", "KP_Home", "KP_Insert"}
            << "1" << 0;
        // Everything else still brings the notice.
        QTest::newRow("a letter") << QList{2, 3, 4, 5} << type + QStringList{"a"} << "0" << 1;
        QTest::newRow("a letter after a digit") << QList{2, 3, 4, 5} << type + QStringList{"éz"} << "0" << 1;
    }
    void typing() {
        QFETCH(QList<int>, digits);
        QFETCH(QStringList, xdotool);
        QFETCH(QString, score);
        QFETCH(int, notices);
        openTrain40();
        auto* drill = qobject_cast<drill::DrillScreen*>(program_->screen("train40"));
        drill->setRandomSource(
            std::make_unique<CyclingSource>(std::vector<int>(digits.begin(), digits.end())));
        if (drill->game().state() == drill::GameState::Playing) program_->fire("train40", "Tmrchrono", 61);
        drill->activateWindow(); // the keys go to the window that has the X input focus
        QVERIFY(QTest::qWaitForWindowActive(drill));
        program_->click("train40", "cmdStart");
        auto* answer = program_->control<QLineEdit>("train40", "txtAntwoord");
        QTRY_VERIFY(answer->hasFocus());
        notices_ = 0;

        QCOMPARE(runOnDisplay("xdotool", xdotool), 0);
        QTRY_COMPARE(notices_, notices);
        QTRY_COMPARE(program_->text("train40", "Lbltotaal"), score);
        QTest::qWait(200); // nothing more comes after the last key
        QCOMPARE(notices_, notices);
        QCOMPARE(program_->text("train40", "Lbltotaal"), score);
        QCOMPARE(answer->text(), QString());
    }

    // Enter, Space and the keypad's Enter pressed as the game ends press no button.
    void keysAtTheEndOfAGame() {
        openTrain40();
        auto* drill = qobject_cast<drill::DrillScreen*>(program_->screen("train40"));
        if (drill->game().state() == drill::GameState::Playing) program_->fire("train40", "Tmrchrono", 61);
        drill->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(drill));
        program_->click("train40", "cmdStart");
        QTRY_VERIFY(program_->control("train40", "txtAntwoord")->hasFocus());
        program_->fire("train40", "Tmrchrono", 61);
        QSignalSpy leaving(drill, &drill::DrillScreen::leaving);
        QCOMPARE(runOnDisplay("xdotool", {"key", "--delay", "40", "Return", "space", "KP_Enter"}), 0);
        QTest::qWait(300);
        QCOMPARE(leaving.count(), 0);
        QVERIFY(drill->isVisible());
        QVERIFY(program_->control("train40", "Lblmemo")->isVisible());
        QVERIFY(program_->control("train40", "Cmdstop")->isVisible());
    }
};

// The test's own virtual X server lives as long as the test.
int main(int argc, char* argv[]) {
    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!xvfb.waitForStarted(30000) || !xvfb.waitForReadyRead(30000)) {
        qCritical("Xvfb did not start: %s", xvfb.readAllStandardError().constData());
        return 1;
    }
    display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        TestKeyboard test;
        result = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return result;
}

#include "tst_keyboard.moc"
