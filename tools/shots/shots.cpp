// Drives the real program through its screens and saves a picture of each: the main frame with
// every inner screen, both menus (one with a hover text), all 24 drill screens ready, a few in
// play and after a rating, and the farewell run.
#include "app/chooserscreen.h"
#include "app/flow.h"
#include "app/mainframe.h"
#include "app/program.h"
#include "drill/drillscreen.h"
#include "menus/menuscreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Set once in main before any picture is saved; save writes every PNG into this folder.
QString outDir;

// Five rounds of event processing let the work started by a click or a fired timer be handled
// before the next step or grab.
void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void save(QWidget* w, const QString& name) {
    settle();
    w->grab().save(QDir(outDir).filePath(name + ".png"));
}

// Finds the screen's timer by object name and emits its timeout signal the given number of times,
// so 61 calls count as 61 ticks with no real waiting.
void fire(QObject* screen, const char* timer, int times) {
    auto* t = screen->findChild<QTimer*>(timer);
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(t, "timeout");
}

void click(QObject* screen, const char* button) {
    screen->findChild<QAbstractButton*>(button)->click();
    settle();
}

// A buttonless mouse move at (3, 3) inside the widget; it is sent just before the menu's hover
// picture.
void hover(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Without an argument the pictures go to "screenshots" under the working directory.
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);

    const auto flow = app::start({.endProcess = [] {}});
    app::MainFrame* frame = flow->frame();
    // Waits 400 ms with events running, so the welcome frame is shown before the first grab.
    QTest::qWait(400);
    save(frame, "MDIForm2-welcome");
    save(flow->screen("frmmecenaat1"), "frmmecenaat1");

    click(flow->screen("frmmecenaat1"), "cmdkombinnen");
    save(frame, "MDIForm2-chooser");
    save(flow->screen("frmSplash"), "frmSplash");

    // "cmdplus" leads to frmbasis and "cmdmin" to frmbasis2; the same steps picture both menus.
    for (const char* chooserButton : {"cmdplus", "cmdmin"}) {
        click(flow->screen("frmSplash"), chooserButton);
        auto* menu = qobject_cast<menus::MenuScreen*>(
            flow->screen(chooserButton == QByteArray("cmdplus") ? "frmbasis" : "frmbasis2"));
        save(menu, menu->objectName());
        // Only the catalogue entries whose menu matches this menu's object name are opened from
        // it.
        for (const kinds::ExerciseKind& k : kinds::catalogue()) {
            if (k.menu != menu->objectName().toStdString()) continue;
            const QString name = QString::fromLatin1(k.screen.data(), qsizetype(k.screen.size()));
            click(menu, k.menuButton.data());
            auto* drill = flow->screen(name);
            fire(drill, "Timer1", 1);
            save(drill, name);
            // Only these four drills are also pictured in play, after "12" is typed and 40 tmrval
            // ticks pass, and again after 61 Tmrchrono ticks.
            if (name == "train40" || name == "mintrain30" || name == "frmsom10" || name == "train100") {
                click(drill, "cmdStart");
                drill->findChild<QLineEdit*>("txtAntwoord")->setText("12");
                fire(drill, "tmrval", 40);
                save(drill, name + "-playing");
                fire(drill, "Tmrchrono", 61);
                save(drill, name + "-rated");
            } else {
                // The other drills are still started and run for 61 ticks, unpictured, before the
                // frame is grabbed after both menus.
                click(drill, "cmdStart");
                fire(drill, "Tmrchrono", 61);
            }
            click(drill, "Cmdstop");
        }
        // A menu without cmd100b has Cmd20 hovered instead.
        hover(menu->controls()["cmd100b"] ? menu->controls()["cmd100b"] : menu->controls()["Cmd20"]);
        save(menu, menu->objectName() + "-hover");
        click(menu, "Cmdeinde");
    }
    save(frame, "MDIForm2-chooser-count");

    click(flow->screen("frmSplash"), "Command1");
    // Sixty Timer1 ticks carry frminfo through its farewell run before it and the frame are saved.
    fire(flow->screen("frminfo"), "Timer1", 60);
    save(flow->screen("frminfo"), "frminfo");
    save(frame, "MDIForm2-farewell");
    return 0;
}
