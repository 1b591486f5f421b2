#include "programdriver.h"

#include <QMenuBar>
#include <QProgressBar>

class TestFlow : public QObject {
    Q_OBJECT

private slots:
    void startUp() {
        ProgramDriver p;
        QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
        QCOMPARE(p.frame()->objectName(), QString("MDIForm2"));
        QCOMPARE(p.frame()->windowTitle(), QString(" Alle kinderen moeten alle kansen krijgen."));
        QVERIFY(p.frame()->windowState() & Qt::WindowMaximized);
        QVERIFY(p.frame()->isEnabled());
        QCOMPARE(p.frame()->innerArea()->palette().color(QPalette::Window), QColor(234, 226, 138));
        auto* menu = p.frame()->findChild<QMenu*>("aftrek");
        QCOMPARE(menu->title(), QString("OPENEN "));
        QCOMPARE(p.frame()->findChild<QAction*>("aftrek2")->text(), QString("&Basis"));
        // Only the welcome screen is loaded, inside the frame, and it is the active one.
        QVERIFY(p.shown("frmmecenaat1"));
        QCOMPARE(p.screen("frmmecenaat1")->parentWidget(), p.frame()->innerArea());
        QCOMPARE(p.frame()->activeInner(), p.screen("frmmecenaat1"));
        for (const char* other : {"frmSplash", "frminfo", "frmbasis", "frmbasis2", "train40"})
            QVERIFY2(!p.screen(other), other);
    }

    void welcomeButtonAndBasisItem_data() {
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("Klik hier en start !") << false;
        QTest::newRow("&Basis") << true;
    }
    void welcomeButtonAndBasisItem() {
        QFETCH(bool, viaMenu);
        ProgramDriver p;
        if (viaMenu)
            p.frame()->basisItem()->trigger();
        else
            p.click("frmmecenaat1", "cmdkombinnen");
        QVERIFY(p.shown("frmSplash"));
        QVERIFY(!p.shown("frmmecenaat1"));
        QVERIFY(p.frame()->isEnabled());
        QCOMPARE(p.count(), QString("0"));
        QCOMPARE(p.frame()->activeInner(), p.screen("frmSplash"));
    }

    void basisOnTheChooserChangesNothing() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        static_cast<app::ChooserScreen*>(p.screen("frmSplash"))->setCount("7");
        p.frame()->basisItem()->trigger();
        QCOMPARE(p.count(), QString("7"));
        QVERIFY(p.shown("frmSplash"));
    }

    void menusDisableTheFrame_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::newRow("plus") << "cmdplus"
                              << "frmbasis";
        QTest::newRow("min") << "cmdmin"
                             << "frmbasis2";
    }
    void menusDisableTheFrame() {
        QFETCH(QString, button);
        QFETCH(QString, menu);
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", qPrintable(button));
        QVERIFY(p.shown(qPrintable(menu)));
        QVERIFY(p.screen(qPrintable(menu))->isEnabled());
        QVERIFY(p.screen(qPrintable(menu))->isWindow());
        QVERIFY(!p.frame()->isEnabled());

        // The frame, its menu and the chooser take no input now.
        const QString other = menu == "frmbasis" ? "cmdmin" : "cmdplus";
        p.click("frmSplash", qPrintable(other));
        QVERIFY(!p.screen("frmbasis") || !p.screen("frmbasis2"));
        QTest::mouseClick(p.frame()->menuBar(), Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(!p.frame()->findChild<QMenu*>("aftrek")->isVisible());
        QVERIFY(!p.frame()->close());
        QCOMPARE(p.ended, 0);
        // Disabled but not greyed.
        auto* label = p.control<QLabel>("frmSplash", "Label1");
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 255));
    }

    void aKindAndBack() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        p.openKind("train50", {1, 1, 1, 5}); // 110 + 100 = ?
        QVERIFY(p.shown("train50"));
        QVERIFY(!p.shown("frmbasis"));
        QVERIFY(!p.screen("frmbasis")->isEnabled());
        QVERIFY(!p.frame()->isEnabled());

        p.playGame("train50", "210", 3);
        p.click("train50", "Cmdstop");
        QVERIFY(!p.shown("train50"));
        QVERIFY(p.shown("frmbasis"));
        QVERIFY(p.screen("frmbasis")->isEnabled());
        QCOMPARE(p.count(), QString("3"));
        // "HT + H" coloured the frame.
        QCOMPARE(p.control<ui::Frame>("frmbasis", "frameTE")->backColour(), QColor(128, 0, 0));

        p.click("frmbasis", "Cmdeinde");
        QVERIFY(!p.shown("frmbasis"));
        QVERIFY(p.frame()->isEnabled());
        QVERIFY(p.shown("frmSplash"));
        QCOMPARE(p.count(), QString("3")); // returning is no activation of the chooser
    }

    void countOverTwoDrillScreens() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        p.openKind("train40", {1, 1, 1, 5}); // 110 + 10 = ?
        p.playGame("train40", "120", 7);
        p.click("train40", "Cmdstop");
        p.click("frmbasis", "Cmdeinde");
        QCOMPARE(p.count(), QString("7"));

        p.click("frmSplash", "cmdmin");
        p.openKind("mintrain30", {3, 1, 1, 5}); // 310 - 100 = ?
        p.playGame("mintrain30", "210", 5);
        p.click("mintrain30", "Cmdstop");
        p.click("frmbasis2", "Cmdeinde");
        QCOMPARE(p.count(), QString("12"));

        // Back on the first screen: it takes in 12, not its own old 7.
        p.click("frmSplash", "cmdplus");
        p.openKind("train40", {1, 1, 1, 5});
        QTRY_COMPARE(int(static_cast<drill::DrillScreen*>(p.screen("train40"))->game().gemaakt()), 12);
        QVERIFY(!p.control("train40", "Cmdstop")->isVisible()); // Reopened: only start is offered
        QCOMPARE(p.text("train40", "Lbltotaal"), QString("0"));
    }

    void menusKeepTheirOwnState() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        auto* addFrame = p.control<ui::Frame>("frmbasis", "frameTE");
        QCOMPARE(addFrame->backColour(), QColor(192, 64, 0));
        QCOMPARE(static_cast<menus::MenuScreen*>(p.screen("frmbasis"))->infoText(), QString());

        p.openKind("train50", {1, 1, 1, 5});
        p.playGame("train50", "210", 0);
        p.click("train50", "Cmdstop");
        p.openKind("train60", {1, 1, 1, 1, 5}); // "HT + TE" leaves the colour as it was
        p.playGame("train60", "121", 0);
        p.click("train60", "Cmdstop");
        QCOMPARE(addFrame->backColour(), QColor(128, 0, 0));
        // The explanation of the button clicked last still stands.
        ProgramDriver::hover(p.control("frmbasis", "Cmd50"), QPoint(5, 5));
        QTRY_VERIFY(static_cast<menus::MenuScreen*>(p.screen("frmbasis"))
                        ->infoText()
                        .startsWith(" Honderdtallen en"));
        p.click("frmbasis", "Cmdeinde");

        p.click("frmSplash", "cmdmin");
        QCOMPARE(p.control<ui::Frame>("frmbasis2", "frameTE")->backColour(), QColor(0, 128, 0));
        QCOMPARE(static_cast<menus::MenuScreen*>(p.screen("frmbasis2"))->infoText(), QString());
        p.click("frmbasis2", "Cmdeinde");

        // Shown again: the addition menu kept its colour and its text.
        p.click("frmSplash", "cmdplus");
        QCOMPARE(addFrame->backColour(), QColor(128, 0, 0));
        QVERIFY(static_cast<menus::MenuScreen*>(p.screen("frmbasis"))
                    ->infoText()
                    .startsWith(" Honderdtallen en"));
    }

    void farewellRun() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "Command1");
        QVERIFY(p.shown("frminfo"));
        QVERIFY(!p.shown("frmSplash"));
        QVERIFY(p.frame()->isEnabled());
        auto* farewell = static_cast<app::FarewellScreen*>(p.screen("frminfo"));
        auto* timer = p.control<QTimer>("frminfo", "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 75);
        QCOMPARE(farewell->progressBar()->maximum(), 150);
        QCOMPARE(farewell->progressBar()->parentWidget(), farewell->statusBar());
        QCOMPARE(farewell->progressBar()->geometry(), farewell->statusBar()->panelRect(1));

        // The slogan enters from the right: n - 1 blanks after the first tick, one fewer each tick.
        const QString slogan = app::FarewellScreen::Slogan;
        const int n = farewell->blanksInFirstPanel();
        QVERIFY(n > 10);
        p.fire("frminfo", "Timer1");
        QCOMPARE(farewell->statusBar()->panel(0).text, QString(n - 1, ' ') + slogan);
        QCOMPARE(farewell->progressBar()->value(), 1);
        p.fire("frminfo", "Timer1");
        QCOMPARE(farewell->statusBar()->panel(0).text, QString(n - 2, ' ') + slogan);
        // The text runs out and starts again from the stored copy.
        p.fire("frminfo", "Timer1", n - 2 + slogan.size());
        QCOMPARE(farewell->statusBar()->panel(0).text, QString());
        p.fire("frminfo", "Timer1");
        QCOMPARE(farewell->statusBar()->panel(0).text, QString(n, ' ') + slogan);

        // "&Basis" brings the chooser back meanwhile; clicking into the farewell screen activates it
        // again, which puts the bar back to 0 until the next tick.
        p.frame()->basisItem()->trigger();
        QVERIFY(p.shown("frmSplash"));
        QCOMPARE(p.frame()->activeInner(), p.screen("frmSplash"));
        QTest::mouseClick(p.control("frminfo", "Frame1"), Qt::LeftButton);
        QCOMPARE(p.frame()->activeInner(), p.screen("frminfo"));
        QCOMPARE(farewell->progressBar()->value(), 0);
        const int step = farewell->step();
        p.fire("frminfo", "Timer1");
        QCOMPARE(farewell->progressBar()->value(), step + 1);

        p.fire("frminfo", "Timer1", 150 - farewell->step());
        QCOMPARE(farewell->progressBar()->value(), 150);
        QCOMPARE(p.ended, 0);
        p.fire("frminfo", "Timer1"); // the 151st tick ends the program
        QCOMPARE(p.ended, 1);
        QVERIFY(!p.shown("frminfo"));
        QVERIFY(!timer->isActive());
    }

    void closeCommands() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        QVERIFY(!p.screen("frmbasis")->close());
        QVERIFY(p.shown("frmbasis"));
        p.openKind("train40", {1, 1, 1, 5});
        QVERIFY(!p.screen("train40")->close());
        QVERIFY(p.shown("train40"));
        QCOMPARE(p.ended, 0);
        p.playGame("train40", "120", 0);
        p.click("train40", "Cmdstop");
        p.click("frmbasis", "Cmdeinde");
        // With the frame usable again, closing it ends the program.
        p.frame()->close();
        QCOMPARE(p.ended, 1);
    }
};

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"
