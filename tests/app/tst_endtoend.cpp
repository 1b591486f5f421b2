// The real program under a real X server, from start to the end of the process, as a pupil goes
// through it: the event loop runs as in main(), and the program leaves it by itself.
#include "programdriver.h"

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void fromWelcomeToTheEnd() {
        const auto flow = app::start(); // ends the process the real way: the event loop returns
        const auto get = [&](const char* screen, const char* name) {
            ui::Screen* s = flow->screen(screen);
            return s ? s->findChild<QWidget*>(name) : nullptr;
        };
        const auto click = [&](const char* screen, const char* name) {
            QWidget* w = get(screen, name);
            QVERIFY2(w && w->isVisible(), name);
            QTest::mouseClick(w, Qt::LeftButton, {}, {}, int(ui::DoubleClickGuard::RunGap)); // a pupil's pace
            QTest::qWait(30);
        };
        QString countAfterReturn;
        bool farewellShown = false;

        QTimer::singleShot(300, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(flow->frame()));
            click("frmmecenaat1", "cmdkombinnen");
            click("frmSplash", "cmdplus");
            QVERIFY(QTest::qWaitForWindowExposed(flow->screen("frmbasis")));
            click("frmbasis", "Cmd60");
            auto* drill = qobject_cast<drill::DrillScreen*>(flow->screen("train40"));
            QVERIFY(QTest::qWaitForWindowExposed(drill));
            drill->setRandomSource(std::make_unique<CyclingSource>(std::vector{2, 3, 4, 5})); // 230 + 40 = ?
            click("train40", "cmdStart");
            QTRY_VERIFY(get("train40", "txtAntwoord")->hasFocus());
            for (int i = 0; i < 4; ++i)
                QTest::keyClicks(get("train40", "txtAntwoord"), "270");
            auto* countdown = drill->findChild<QTimer*>("Tmrchrono");
            for (int i = 0; i < 61; ++i)
                QMetaObject::invokeMethod(countdown, "timeout");
            click("train40", "Cmdstop");
            click("frmbasis", "Cmdeinde");
            countAfterReturn = flow->screen("frmSplash")->findChild<QLabel*>("lblgemaakt")->text();
            click("frmSplash", "Command1");
            farewellShown = flow->screen("frminfo")->isVisible();
            // The farewell run goes at its own pace: 151 ticks of 75 ms, and the program ends.
        });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(countAfterReturn, QString("4"));
        QVERIFY(farewellShown);
        // 151 ticks of 75 ms after the stop sign.
        QVERIFY2(clock.elapsed() > 151 * 75, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
