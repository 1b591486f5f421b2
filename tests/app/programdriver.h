#pragma once

#include "app/chooserscreen.h"
#include "app/farewellscreen.h"
#include "app/flow.h"
#include "app/mainframe.h"
#include "app/program.h"
#include "drill/drillscreen.h"
#include "menus/menuscreen.h"
#include "randomscripts.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

// The real program, started in this process, and the moves a pupil makes in it.
struct ProgramDriver {
    int ended = 0;
    std::unique_ptr<app::Flow> flow = app::start({.endProcess = [this] { ++ended; }});

    app::MainFrame* frame() const { return flow->frame(); }
    ui::Screen* screen(const char* name) const { return flow->screen(name); }
    template <class T = QWidget> T* control(const char* screenName, const char* name) const {
        ui::Screen* s = screen(screenName);
        return s ? s->findChild<T*>(name) : nullptr;
    }
    QString text(const char* screenName, const char* label) const {
        return control<QLabel>(screenName, label)->text();
    }
    QString count() const { return text("frmSplash", "lblgemaakt"); }
    bool shown(const char* name) const { return screen(name) && screen(name)->isVisible(); }

    static void settle() { QTest::qWait(10); }

    // Moves the pointer over a control through its own window (not whichever window lies on top).
    static void hover(QWidget* target, QPoint at) {
        QTest::mouseMove(target->window()->windowHandle(), target->mapTo(target->window(), at));
    }

    // A click at a pupil's deliberate pace: after the last one on the test's clock by more than the
    // gap that makes clicks one run (a click sooner on another screen is taken as the run's).
    void click(const char* screenName, const char* button) const {
        auto* b = control<QAbstractButton>(screenName, button);
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton, {}, {}, int(ui::DoubleClickGuard::RunGap));
        settle();
    }
    void fire(const char* screenName, const char* timer, int times = 1) const {
        auto* t = control<QTimer>(screenName, timer);
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(t, "timeout");
    }

    // Opens a kind from its menu with sums scripted by the digits (the last one places the sum).
    void openKind(const char* screenName, std::vector<int> digits) {
        const kinds::ExerciseKind* k = kinds::findByScreen(screenName);
        click(k->menu.data(), k->menuButton.data());
        auto* drill = qobject_cast<drill::DrillScreen*>(screen(screenName));
        QVERIFY(drill);
        drill->setRandomSource(std::make_unique<CyclingSource>(std::move(digits)));
    }

    // One whole game with the given number of correct answers, the countdown driven fast.
    void playGame(const char* screenName, const QString& answer, int correct) {
        click(screenName, "cmdStart");
        for (int i = 0; i < correct; ++i)
            QTest::keyClicks(control(screenName, "txtAntwoord"), answer);
        fire(screenName, "Tmrchrono", 61);
    }
};
