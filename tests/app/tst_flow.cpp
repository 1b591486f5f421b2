#include "programdriver.h"

#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>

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

    // The window system makes the drill screen active only after the pupil started playing, as a
    // Wayland compositor may: the count it took in at the start stays, with the game's answers.
    void lateActivationKeepsTheGamesAnswers() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        QVERIFY(p.shown("frmbasis"));
        // From here on no event is handled until the pupil has started: the activation the screen
        // asks for waits in the queue.
        const kinds::ExerciseKind* kind = kinds::findByScreen("train40");
        p.control<QAbstractButton>("frmbasis", kind->menuButton.data())->click();
        auto* drill = qobject_cast<drill::DrillScreen*>(p.screen("train40"));
        QVERIFY(drill && drill->isVisible());
        drill->setRandomSource(std::make_unique<CyclingSource>(std::vector<int>{1, 1, 1, 5}));
        p.control<QAbstractButton>("train40", "cmdStart")->click();
        QTest::keyClicks(p.control("train40", "txtAntwoord"), "120");
        QTest::keyClicks(p.control("train40", "txtAntwoord"), "120");
        QCOMPARE(p.text("train40", "Lbltotaal"), QString("2"));
        QTRY_VERIFY(drill->isActiveWindow());
        p.fire("train40", "Tmrchrono", 61);
        p.click("train40", "Cmdstop");
        p.click("frmbasis", "Cmdeinde");
        QCOMPARE(p.count(), QString("2"));
    }

    // A run of clicks whose first click changes the screen: the later presses land on the new
    // screen as Qt delivers them (press, release, double-click, release, press, release, ...) and
    // must do nothing there, unless one comes later than the system's double-click interval after
    // the press before it.
    void clicksAcrossAScreenChange_data() {
        QTest::addColumn<QString>("fromScreen");
        QTest::addColumn<QString>("fromButton");
        QTest::addColumn<QString>("toScreen");
        QTest::addColumn<QString>("toButton");
        QTest::addColumn<QString>("opened"); // what the second button opens when it is clicked
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("gap"); // ms between presses; 0: past the double-click interval
        const QList<std::array<const char*, 5>> pairs = {
            {"welcome, then the stop sign under it", "frmmecenaat1", "cmdkombinnen", "frmSplash", "Command1"},
            {"plus, then a kind", "frmSplash", "cmdplus", "frmbasis", "Cmd40"},
            {"min, then a kind", "frmSplash", "cmdmin", "frmbasis2", "Cmd30"},
        };
        const QMap<QString, QString> opens = {
            {"Command1", "frminfo"}, {"Cmd40", "teleen"}, {"Cmd30", "frmminde"}};
        for (const auto& [name, fromScreen, fromButton, toScreen, toButton] : pairs) {
            // Slow runs too, past the system's double-click interval: a young pupil's double click.
            for (const auto& [clicks, gap] : QList<std::pair<int, int>>{{2, 100},
                                                                        {2, 250},
                                                                        {3, 100},
                                                                        {3, 210},
                                                                        {3, 250},
                                                                        {4, 150},
                                                                        {4, 250},
                                                                        {2, 450},
                                                                        {2, 550},
                                                                        {2, 650},
                                                                        {3, 650},
                                                                        {2, 0},
                                                                        {3, 0}})
                QTest::addRow("%s: %d clicks, %s", name, clicks,
                              gap ? qPrintable(QString("%1 ms apart").arg(gap)) : "slowly")
                    << fromScreen << fromButton << toScreen << toButton << opens.value(toButton) << clicks
                    << gap;
        }
    }
    void clicksAcrossAScreenChange() {
        QFETCH(QString, fromScreen);
        QFETCH(QString, fromButton);
        QFETCH(QString, toScreen);
        QFETCH(QString, toButton);
        QFETCH(QString, opened);
        QFETCH(int, clicks);
        QFETCH(int, gap);
        ProgramDriver p;
        if (fromScreen != "frmmecenaat1") p.click("frmmecenaat1", "cmdkombinnen");

        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Slowly: each press 800 ms after the last release, as a pupil's deliberate click.
        const ulong step = ulong(gap ? gap : 800 + 40);
        const ulong t0 = ulong(QTest::lastMouseTimestamp) + 10 * ulong(interval);
        const auto send = [](QWidget* w, QEvent::Type type, ulong at) {
            const QPoint c = w->rect().center();
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, c, w->mapToGlobal(c), Qt::LeftButton, held, Qt::NoModifier);
            e.setTimestamp(at);
            QApplication::sendEvent(w, &e);
        };
        auto* first = p.control(qPrintable(fromScreen), qPrintable(fromButton));
        send(first, QEvent::MouseButtonPress, t0);
        send(first, QEvent::MouseButtonRelease, t0 + 40);
        QVERIFY(p.shown(qPrintable(toScreen)));
        auto* second = p.control(qPrintable(toScreen), qPrintable(toButton));
        QVERIFY(second && second->isVisible());
        ulong t = t0;
        for (int i = 2; i <= clicks && !p.shown(qPrintable(opened)); ++i) {
            t += step;
            // Within the interval, every second press of a run comes as a double-click.
            const bool asDoubleClick = gap && gap < interval && i % 2 == 0;
            send(second, asDoubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, t);
            send(second, QEvent::MouseButtonRelease, t + 40);
        }
        QTest::lastMouseTimestamp = int(t + 40);

        QCOMPARE(p.shown(qPrintable(opened)), gap == 0);
        QVERIFY(p.shown(qPrintable(toScreen)) || gap == 0);
        QCOMPARE(p.ended, 0);
        // The new screen takes the pupil's next click as always.
        if (gap) {
            p.click(qPrintable(toScreen), qPrintable(toButton));
            QVERIFY(p.shown(qPrintable(opened)));
        }
    }

    // After "stop" the menu's focus is on the kind just played, so Enter opens it again.
    void stopFocusesTheKindJustPlayed_data() {
        QTest::addColumn<QString>("chooserButton");
        QTest::addColumn<QString>("screen");
        QTest::newRow("HT + H") << "cmdplus"
                                << "train50";
        QTest::newRow("HTE + HTE") << "cmdplus"
                                   << "train100";
        QTest::newRow("H - T") << "cmdmin"
                               << "frmminsom100";
    }
    void stopFocusesTheKindJustPlayed() {
        QFETCH(QString, chooserButton);
        QFETCH(QString, screen);
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", qPrintable(chooserButton));
        const kinds::ExerciseKind* kind = kinds::findByScreen(screen.toStdString());
        p.openKind(qPrintable(screen), {3, 1, 1, 1, 1, 1, 5});
        p.playGame(qPrintable(screen), QString(), 0);
        p.click(qPrintable(screen), "Cmdstop");
        ui::Screen* menu = p.screen(kind->menu.data());
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), QString::fromLatin1(kind->menuButton.data()));
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(p.shown(qPrintable(screen)));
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
        QTest::mouseClick(p.control("frminfo", "Frame1"), Qt::LeftButton, {}, {},
                          int(ui::DoubleClickGuard::RunGap));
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

    // The window in use while the frame is disabled: the menu, or a drill screen during a game.
    void screenInUse_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("menu") << "frmbasis";
        QTest::newRow("drill screen") << "train40";
    }
    static void openScreenInUse(ProgramDriver& p, const QString& screen) {
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        if (screen == "train40") {
            p.openKind("train40", {1, 1, 1, 5});
            p.click("train40", "cmdStart");
        }
    }

    void screenInUse() {
        // The window system knows it as the frame's own window; the disabled frame leaves it usable.
        QFETCH(QString, screen);
        ProgramDriver p;
        openScreenInUse(p, screen);
        ui::Screen* s = p.screen(qPrintable(screen));
        QVERIFY(s->windowHandle());
        QCOMPARE(s->windowHandle()->transientParent(), p.frame()->windowHandle());
        QVERIFY(!p.frame()->isEnabled());
        QVERIFY(s->isEnabled());
        for (QWidget* w : s->findChildren<QAbstractButton*>())
            QVERIFY2(w->isEnabled() || !w->isVisible(), qPrintable(w->objectName()));
    }

    void minimisedScreenComesBack_data() { screenInUse_data(); }
    void minimisedScreenComesBack() {
        QFETCH(QString, screen);
        ProgramDriver p;
        openScreenInUse(p, screen);
        ui::Screen* s = p.screen(qPrintable(screen));
        QVERIFY(QTest::qWaitForWindowExposed(s));
        if (screen == "train40") QTest::keyClicks(p.control("train40", "txtAntwoord"), "120"); // 1 right
        bool wasMinimised = false;
        QObject watch;
        connect(s->windowHandle(), &QWindow::windowStateChanged, &watch,
                [&](Qt::WindowState state) { wasMinimised |= state == Qt::WindowMinimized; });
        s->showMinimized();
        QVERIFY(wasMinimised);
        QTRY_VERIFY(!s->isMinimized());
        QVERIFY(s->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), s);
        QVERIFY(!p.frame()->isEnabled());
        if (screen == "train40") {
            // Still the same game: coming back is no fresh show.
            QVERIFY(p.screen("train40")->findChild<QTimer*>("Tmrchrono")->isActive());
            QCOMPARE(p.text("train40", "Lbltotaal"), QString("1"));
        }
    }

    // The window system gives the keyboard to the disabled frame (a click on it, where the program
    // may not hand the keyboard on): the keys go to the window in use, a game's digits into its box.
    void keysOnTheDisabledFrameGoToTheScreenInUse() {
        ProgramDriver p;
        openScreenInUse(p, "train40"); // 110 + 10 = ?
        QWindow* frame = p.frame()->windowHandle();
        QTest::keyClick(frame, Qt::Key_1);
        QTest::keyClick(frame, Qt::Key_2);
        QCOMPARE(p.control<QLineEdit>("train40", "txtAntwoord")->text(), QString("12"));
        QTest::keyClick(frame, Qt::Key_0);
        QCOMPARE(p.text("train40", "Lbltotaal"), QString("1"));
        QVERIFY(!p.frame()->isEnabled());

        // After the game, with the menu in use, Enter on the frame presses the menu's focused button:
        // here the kind just played, whose drill screen comes back.
        p.fire("train40", "Tmrchrono", 61);
        p.click("train40", "Cmdstop");
        QVERIFY(p.shown("frmbasis"));
        QTest::keyClick(frame, Qt::Key_Space);
        QVERIFY(p.shown("train40"));
        QVERIFY(!p.shown("frmbasis"));
    }

    void innerScreenShowsTheMinimisedFrameAgain() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        p.frame()->showMinimized();
        QTRY_VERIFY(p.frame()->isMinimized());
        p.click("frmbasis", "Cmdeinde");
        QVERIFY(!p.frame()->isMinimized());
        QVERIFY(p.frame()->windowState() & Qt::WindowMaximized);
        QVERIFY(p.frame()->isEnabled());
        QVERIFY(p.shown("frmSplash"));
    }

    void frameScrollsToItsInnerScreens_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("maximised") << true;
        QTest::newRow("restored size") << false;
    }
    void frameScrollsToItsInnerScreens() {
        QFETCH(bool, maximised);
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        if (!maximised) {
            p.frame()->showNormal();
            p.frame()->resize(ui::px(9930), ui::px(6825) + p.frame()->menuBar()->height()); // restored size
        }
        QTRY_COMPARE(p.frame()->isMaximized(), maximised);
        auto* view = p.frame()->findChild<QScrollArea*>("MDIForm2_view");
        QVERIFY(view);
        QWidget* chooser = p.screen("frmSplash");
        // The chooser keeps its centred place; the view reaches every part of it.
        const QRect display = chooser->screen()->geometry();
        QCOMPARE(chooser->pos(), QPoint(ui::px((display.width() - chooser->width()) * 15 / 2.0),
                                        ui::px((display.height() - chooser->height()) * 15 / 2.0)));
        // Restored, the view is 662 pixels wide: the chooser, centred on the display, reaches past it.
        QTRY_COMPARE(view->viewport()->width() <= ui::px(9930), !maximised);
        QTRY_VERIFY(p.frame()->innerArea()->rect().contains(chooser->geometry()));
        const bool outside = !QRect(QPoint(), view->viewport()->size()).contains(chooser->geometry());
        QCOMPARE(outside, !maximised);
        QCOMPARE(view->horizontalScrollBar()->maximum() > 0 || view->verticalScrollBar()->maximum() > 0,
                 outside);
        for (const char* button : {"cmdplus", "cmdmin", "Command1"}) {
            QWidget* b = p.control("frmSplash", button);
            view->ensureWidgetVisible(b, 0, 0);
            const QRect seen(b->mapTo(view->viewport(), QPoint()), b->size());
            QVERIFY2(QRect(QPoint(), view->viewport()->size()).contains(seen), button);
        }
    }
};

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"
