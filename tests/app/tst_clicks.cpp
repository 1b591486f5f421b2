// Quick runs of clicks through a real X server, as a pupil's mouse makes them: the server stamps
// each press, and Qt turns every second press of a run into a double-click. A run that starts on
// one screen ends on that screen, whatever came up under the pointer after its first click.
#include "ownxserver.h"
#include "programdriver.h"

#include <QStyleHints>

namespace {
const OwnXServer* xServer = nullptr;
} // namespace

class TestClicks : public QObject {
    Q_OBJECT

private slots:
    void runOfClicks_data() {
        QTest::addColumn<QString>("button"); // on the welcome screen or the chooser
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("gap"); // ms between clicks
        QTest::addColumn<QString>("then");
        for (const char* button : {"cmdkombinnen", "cmdplus"}) {
            const QString then = QString(button) == "cmdkombinnen" ? "frmSplash" : "frmbasis";
            for (const auto& [clicks, gap] : QList<std::pair<int, int>>{
                     {2, 100}, {2, 250}, {3, 100}, {3, 210}, {3, 250}, {4, 100}, {4, 250}})
                QTest::addRow("%s, %d clicks %d ms apart", button, clicks, gap)
                    << button << clicks << gap << then;
        }
        // A deliberate second click, well after the first, is the pupil's own.
        QTest::newRow("cmdkombinnen, then a click 900 ms later") << "cmdkombinnen" << 2 << 900 << "frminfo";
        QTest::newRow("cmdplus, then a click 900 ms later") << "cmdplus" << 2 << 900 << "H + E";
    }
    void runOfClicks() {
        QFETCH(QString, button);
        QFETCH(int, clicks);
        QFETCH(int, gap);
        QFETCH(QString, then);
        ProgramDriver program;
        QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
        const char* screen = button == "cmdkombinnen" ? "frmmecenaat1" : "frmSplash";
        const auto centreOf = [&](const char* screenName, const char* name) {
            QWidget* w = program.control(screenName, name);
            return w->mapToGlobal(w->rect().center());
        };
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (button == "cmdplus") {
            // Through the X server as well: its clock stamps every click the guard compares.
            const QPoint welcome = centreOf("frmmecenaat1", "cmdkombinnen");
            QCOMPARE(xServer->run("xdotool", {"mousemove", QString::number(welcome.x()),
                                              QString::number(welcome.y()), "click", "1"}),
                     0);
            QTRY_VERIFY(program.shown("frmSplash"));
            QTest::qWait(2 * interval);
        }
        const QPoint at = centreOf(screen, qPrintable(button));

        // (No --sync: xdotool waits for a move that never comes when the pointer is there already.)
        QCOMPARE(xServer->run("xdotool",
                              {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                               "--repeat", QString::number(clicks), "--delay", QString::number(gap), "1"}),
                 0);
        // Every click has come through once the interval after the last one has passed.
        QTest::qWait(2 * interval);

        QStringList drills;
        for (const kinds::ExerciseKind& k : kinds::catalogue())
            if (program.shown(k.screen.data()))
                drills << QString::fromLatin1(k.name().data(), k.name().size());
        if (then == "frmSplash" || then == "frmbasis") {
            QVERIFY(program.shown(qPrintable(then)));
            QVERIFY(!program.shown("frminfo"));
            QCOMPARE(drills, QStringList());
        } else if (then == "frminfo") {
            QVERIFY(program.shown("frminfo"));
        } else {
            QCOMPARE(drills, QStringList{then});
        }
        QCOMPARE(program.ended, 0);
    }
};

HR_TEST_ON_OWN_X_SERVER(TestClicks)

#include "tst_clicks.moc"
