// Memory over many games and big pastes: one drill screen played game after game as a pupil does
// (start, answers right and wrong, the oops button, a click into the box, the fall, the whole
// countdown driven fast, stop, and back in through the menu), then 1 MB pastes into the answer box,
// each followed by a letter that brings the notice and empties the box. It prints the resident
// memory at each mark and the time of the first and the last paste.
//
//   bench-memory [GAMES]     # 20 000 games by default; the marks are after 100 games and after all
#include "app/flow.h"
#include "platform/heap.h"
#include "app/program.h"
#include "drill/drillscreen.h"
#include "measure.h"
#include "ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int FirstMark = 100;
constexpr int Pastes = 20;
constexpr qsizetype PasteChars = 1 << 20;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench-memory: %s\n", qPrintable(what));
    std::exit(1);
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class Pupil {
public:
    Pupil() {
        click("frmmecenaat1", "cmdkombinnen");
        click("frmSplash", "cmdplus");
        click("frmbasis", "Cmd60");
        drill_ = qobject_cast<drill::DrillScreen*>(flow_->screen("train40"));
        if (!drill_ || !drill_->isVisible()) fail("train40 is not shown");
        answer_ = control<QLineEdit>("train40", "txtAntwoord");
        settle();
    }

    void playGame() {
        click("train40", "cmdStart");
        for (int i = 0; i < 5; ++i) {
            QTest::keyClicks(answer_, QStringLiteral("9")); // wrong: stays until the oops button
            click("train40", "cmdoeifout");
            QTest::keyClicks(answer_, QString::number(drill_->game().problem().uitkomst));
            fire("tmrval", 8);
        }
        QTest::keyClicks(answer_, QStringLiteral("1"));
        QTest::mouseClick(answer_, Qt::LeftButton); // a click into the box empties it
        if (!answer_->text().isEmpty()) fail("a click into the box left text behind");
        fire("Tmrchrono", 61);
        if (drill_->game().state() != drill::GameState::Ended) fail("the game did not end");
        if (control<QLabel>("train40", "Lbltotaal")->text() != QStringLiteral("5"))
            fail("the answers were not counted");
        click("train40", "Cmdstop");
        click("frmbasis", "Cmd60");
        settle();
    }

    // A 1 MB paste, Backspace, then a letter: the notice comes (closed at once) and the box is
    // emptied.
    double pasteMs() {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(answer_, Qt::Key_V, Qt::ControlModifier);
        if (answer_->text().size() != std::min<qsizetype>(PasteChars, ui::TextBox::MaxLength))
            fail("the paste did not arrive");
        // The box is full: a letter gets in only where a character has gone.
        QTest::keyClick(answer_, Qt::Key_Backspace);
        letter();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        settle();
        return ms;
    }

    // A letter: the notice comes, is closed at once, and the box is emptied.
    void letter() {
        QTimer::singleShot(0, [] {
            auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!notice) fail("no notice after a letter");
            notice->accept();
        });
        QTest::keyClick(answer_, Qt::Key_X);
        if (!answer_->text().isEmpty()) fail("the notice did not empty the box");
    }

    void startGame() { click("train40", "cmdStart"); }

private:
    template <class T = QWidget> T* control(const char* screen, const char* name) const {
        ui::Screen* s = flow_->screen(screen);
        T* c = s ? s->findChild<T*>(name) : nullptr;
        if (!c) fail(QStringLiteral("%1/%2 not found").arg(screen, name));
        return c;
    }
    void click(const char* screen, const char* button) const {
        control<QAbstractButton>(screen, button)->click();
    }
    void fire(const char* timer, int times) const {
        auto* t = control<QTimer>("train40", timer);
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(t, "timeout");
    }

    std::unique_ptr<app::Flow> flow_ = app::start({.endProcess = [] {}});
    drill::DrillScreen* drill_ = nullptr;
    QLineEdit* answer_ = nullptr;
};

} // namespace

int main(int argc, char* argv[]) {
    platform::returnBigBlocksAtOnce(); // as the program starts
    QApplication application(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 20'000;
    if (games < FirstMark) fail(QStringLiteral("play at least %1 games").arg(FirstMark));
    Pupil pupil;
    QTest::qWait(500);

    QElapsedTimer clock;
    clock.start();
    for (int game = 1; game <= games; ++game) {
        pupil.playGame();
        if (game == FirstMark) std::printf("rss_games_%d_kib=%ld\n", game, bench::vmRssKib());
    }
    bench::idle(500);
    std::printf("rss_games_all_kib=%ld\ngames=%d\ngames_s=%.1f\n", bench::vmRssKib(), games,
                double(clock.elapsed()) / 1000);

    QApplication::clipboard()->setText(QString(PasteChars, QLatin1Char('7')));
    pupil.startGame();
    pupil.letter(); // the first notice of the program sets up what every notice uses
    settle();
    const long before = bench::vmRssKib();
    double first = 0, last = 0;
    for (int i = 1; i <= Pastes; ++i) {
        last = pupil.pasteMs();
        if (i == 1) {
            first = last;
            std::printf("rss_paste_1_kib=%ld\n", bench::vmRssKib());
        }
    }
    bench::idle(500);
    std::printf("rss_before_pastes_kib=%ld\nrss_pastes_all_kib=%ld\npastes=%d\npaste_first_ms=%.1f\n"
                "paste_last_ms=%.1f\n",
                before, bench::vmRssKib(), Pastes, first, last);
    return 0;
}
