// The program with every one of its 30 screens created: through the welcome and the chooser into
// both menus, a game on each of the 24 drill screens (the countdown driven fast, a few answers
// given), the farewell run, and back to the chooser by the menu item "Basis". Then it reports its
// resident memory and the share of a core it uses over 10 s of idling there.
#include "app/flow.h"
#include "platform/heap.h"
#include "app/mainframe.h"
#include "app/program.h"
#include "drill/drillscreen.h"
#include "measure.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints what went wrong on stderr and exits with status 1, so a broken step stops the run before
// any measurement is printed.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench-drive: %s\n", qPrintable(what));
    std::exit(1);
}

// Five passes of processEvents let the events posted by a click or timer tick run before the next
// check; with fewer, a screen may not yet be visible.
void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class Driver {
public:
    // A missing screen or child ends the run, so callers never get null; T defaults to QWidget.
    template <class T = QWidget> T* control(const QString& screenName, const char* name) const {
        ui::Screen* s = flow_->screen(screenName);
        T* c = s ? s->findChild<T*>(name) : nullptr;
        if (!c) fail(screenName + '/' + name + " not found");
        return c;
    }

    void click(const QString& screenName, const char* button) const {
        control<QAbstractButton>(screenName, button)->click();
        settle();
    }

    // Emits timeout directly the given number of times, so countdowns that would take seconds run
    // at once, whether or not the timer is running.
    void fire(const QString& screenName, const char* timer, int times) const {
        auto* t = control<QTimer>(screenName, timer);
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(t, "timeout");
        settle();
    }

    // Also false when the flow has no screen of that name.
    bool shown(const QString& screenName) const {
        ui::Screen* s = flow_->screen(screenName);
        return s && s->isVisible();
    }

    // One game: a few correct answers while the sum falls, then the whole countdown.
    void playGame(const QString& screenName) const {
        auto* drill = qobject_cast<drill::DrillScreen*>(flow_->screen(screenName));
        if (!drill || !drill->isVisible()) fail(screenName + " is not shown");
        click(screenName, "cmdStart");
        // Each of the five rounds types the current sum's uitkomst and then fires the fall timer
        // eight times; the later check that Lbltotaal reads "5" depends on all five answers being
        // taken.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClicks(control(screenName, "txtAntwoord"),
                             QString::number(drill->game().problem().uitkomst));
            fire(screenName, "tmrval", 8);
        }
        // 61 ticks of Tmrchrono run the whole countdown, after which the game must be Ended with
        // Lblmemo shown.
        fire(screenName, "Tmrchrono", 61);
        if (drill->game().state() != drill::GameState::Ended || control(screenName, "Lblmemo")->isHidden())
            fail(screenName + ": the game did not end with a rating");
        if (control<QLabel>(screenName, "Lbltotaal")->text() != QStringLiteral("5"))
            fail(screenName + ": the answers were not counted");
        click(screenName, "Cmdstop");
    }

    void visitEveryScreen() const {
        click("frmmecenaat1", "cmdkombinnen");
        // The addition button opens frmbasis and the subtraction button opens frmbasis2; each kind
        // is played only from the menu its catalogue entry names.
        for (auto [chooserButton, menu] : {std::pair{"cmdplus", "frmbasis"}, {"cmdmin", "frmbasis2"}}) {
            click("frmSplash", chooserButton);
            for (const kinds::ExerciseKind& kind : kinds::catalogue()) {
                if (kind.menu != menu) continue;
                click(menu, kind.menuButton.data());
                playGame(QString::fromLatin1(kind.screen.data(), qsizetype(kind.screen.size())));
                // The menu must be visible after Cmdstop, or the next kind's button could not be
                // reached.
                if (!shown(menu)) fail(QStringLiteral("no way back to ") + menu);
            }
            click(menu, "Cmdeinde");
        }
        click("frmSplash", "Command1");
        // 151 ticks run the farewell screen to its end, which must call endProcess exactly once
        // and hide frminfo.
        fire("frminfo", "Timer1", 151);
        if (shown("frminfo") || ended_ != 1) fail("the farewell run did not end the program");
        flow_->frame()->basisItem()->trigger();
        settle();
        if (!shown("frmSplash")) fail("the chooser did not come back");
    }

    int screenCount() const {
        // Counts the main frame, the five fixed screens and one per catalogue kind; main requires
        // 30 in all.
        int n = flow_->frame() ? 1 : 0;
        for (const char* name : {"frmmecenaat1", "frmSplash", "frminfo", "frmbasis", "frmbasis2"})
            n += flow_->screen(name) != nullptr;
        for (const kinds::ExerciseKind& kind : kinds::catalogue())
            n += flow_->screen(QString::fromLatin1(kind.screen.data(), qsizetype(kind.screen.size()))) !=
                 nullptr;
        return n;
    }

private:
    int ended_ = 0;
    // endProcess only counts its calls, so the farewell run leaves the process alive for the
    // measurements; ended_ is declared first, so it is initialised before start runs.
    std::unique_ptr<app::Flow> flow_ = app::start({.endProcess = [this] { ++ended_; }});
};

} // namespace

int main(int argc, char* argv[]) {
    platform::returnBigBlocksAtOnce(); // as the program starts
    QApplication application(argc, argv);
    Driver driver;
    QTest::qWait(500);
    driver.visitEveryScreen();
    if (driver.screenCount() != 30)
        fail(QStringLiteral("only %1 screens were made").arg(driver.screenCount()));
    // One second of idling lets work left from the last screen finish before memory is read and
    // the 10 000 ms idle share is taken.
    bench::idle(1000);
    std::printf("screens=%d\nrss_kib=%ld\n", driver.screenCount(), bench::vmRssKib());
    std::printf("idle_cpu_pct=%.4f\n", bench::idleCpuPercent(10'000));
    return 0;
}
