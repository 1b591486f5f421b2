// One-minute games at once (5, or $BENCH_GAMES up to 12), each on a drill screen of its own and on
// the program's own timers. A typist answers every 130 ms on the next screen in turn. It prints one
// line per game:
//  - length_ms:  from the click on start to the end of the game (the rating shows);
//  - fall_p99_jitter_ms: the 99th percentile of |interval between ticks of the fall timer - 100 ms|;
//  - key_median_ms, key_worst_ms: from the key event of an answer's last digit to the first paint
//    of the falling label showing the next sum.
#include "app/flow.h"
#include "platform/heap.h"
#include "app/program.h"
#include "drill/drillscreen.h"
#include "measure.h"
#include "menus/menuscreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double GameMs = 61'000;
constexpr double FallMs = 100;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench-game: %s\n", qPrintable(what));
    std::exit(1);
}

QElapsedTimer sinceStart;

double nowMs() {
    return double(sinceStart.nsecsElapsed()) / 1e6;
}

class Game : public QObject {
public:
    explicit Game(drill::DrillScreen* screen)
        : screen_(screen)
        , answer_(find<QLineEdit>("txtAntwoord"))
        , problem_(find<QLabel>("lblvalprobleem")) {
        problem_->installEventFilter(this);
        connect(find<QTimer>("tmrval"), &QTimer::timeout, this, [this] {
            const double now = nowMs();
            if (lastFall_ >= 0) fallIntervals_.push_back(now - lastFall_);
            lastFall_ = now;
        });
        // Connected after the screen's own handler: the game has taken the tick when this runs.
        connect(find<QTimer>("Tmrchrono"), &QTimer::timeout, this, [this] {
            if (screen_->game().state() != drill::GameState::Ended || ended_ >= 0) return;
            ended_ = nowMs();
            if (find<QLabel>("Lblmemo")->isHidden()) fail(screen_->objectName() + ": no rating at the end");
        });
    }

    void start() {
        started_ = nowMs();
        find<QAbstractButton>("cmdStart")->click();
        if (screen_->game().state() != drill::GameState::Playing)
            fail(screen_->objectName() + " did not start");
    }

    bool playing() const { return screen_->game().state() == drill::GameState::Playing; }
    bool over() const { return ended_ >= 0; }
    bool waitingForPaint() const { return keySent_ >= 0; }

    // Types the answer; the last digit is timed until the next sum is painted.
    void answer() {
        const QString digits = QString::number(screen_->game().problem().uitkomst);
        for (qsizetype i = 0; i + 1 < digits.size(); ++i)
            QTest::keyClick(answer_, digits[i].toLatin1());
        const QString before = problem_->text();
        const auto score = screen_->game().aantalJuist();
        keySent_ = nowMs();
        QTest::keyClick(answer_, digits.back().toLatin1());
        if (screen_->game().aantalJuist() != score + 1)
            fail(screen_->objectName() + ": a right answer was not taken");
        if (problem_->text() == before) keySent_ = -1; // the same sum again: nothing new to show
    }

    void report() const {
        std::vector<double> jitter;
        for (double i : fallIntervals_)
            jitter.push_back(std::abs(i - FallMs));
        std::printf("game screen=%s length_ms=%.3f fall_ticks=%zu fall_p99_jitter_ms=%.3f keys=%zu "
                    "key_median_ms=%.3f key_worst_ms=%.3f\n",
                    qPrintable(screen_->objectName()), ended_ - started_, fallIntervals_.size(),
                    bench::percentile(jitter, 0.99), keyTimes_.size(), bench::percentile(keyTimes_, 0.5),
                    bench::percentile(keyTimes_, 1));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && keySent_ >= 0) {
            keyTimes_.push_back(nowMs() - keySent_);
            keySent_ = -1;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    template <class T> T* find(const char* name) const {
        T* c = screen_->findChild<T*>(name);
        if (!c) fail(screen_->objectName() + '/' + name + " not found");
        return c;
    }

    drill::DrillScreen* screen_;
    QLineEdit* answer_;
    QLabel* problem_;
    double started_ = -1, ended_ = -1, lastFall_ = -1, keySent_ = -1;
    std::vector<double> fallIntervals_, keyTimes_;
};

} // namespace

int main(int argc, char* argv[]) {
    platform::returnBigBlocksAtOnce(); // as the program starts
    QApplication application(argc, argv);
    const auto flow = app::start({.endProcess = [] {}});
    QTest::qWait(500);
    flow->screen("frmmecenaat1")->findChild<QAbstractButton*>("cmdkombinnen")->click();
    flow->screen("frmSplash")->findChild<QAbstractButton*>("cmdplus")->click();
    auto* menu = qobject_cast<menus::MenuScreen*>(flow->screen("frmbasis"));
    if (!menu) fail("no addition menu");

    // Addition kinds, each on its own screen, all shown at once.
    bool set = false;
    const int wanted = qEnvironmentVariableIntValue("BENCH_GAMES", &set);
    const auto count = std::size_t(std::clamp(set ? wanted : 5, 1, 12));
    std::vector<std::unique_ptr<Game>> games;
    for (const kinds::ExerciseKind& kind : kinds::catalogue()) {
        if (kind.menu != "frmbasis" || games.size() == count) continue;
        flow->kindChosen(menu, kind);
        auto* screen = qobject_cast<drill::DrillScreen*>(flow->screen(kind.screen.data()));
        if (!screen) fail(QStringLiteral("no drill screen ") + kind.screen.data());
        games.push_back(std::make_unique<Game>(screen));
    }
    QTest::qWait(500);

    // The games start 20 ms apart, so that their ticks do not fall due at the same moment and wait
    // for each other: each screen is a game of its own.
    sinceStart.start();
    for (std::size_t i = 0; i < games.size(); ++i)
        QTimer::singleShot(int(i) * 20, Qt::PreciseTimer, games[i].get(),
                           [g = games[i].get()] { g->start(); });

    QTimer typist;
    std::size_t next = 0;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        Game& g = *games[next++ % games.size()];
        if (g.playing() && !g.waitingForPaint()) g.answer();
        if (std::all_of(games.begin(), games.end(), [](auto& g) { return g->over(); }))
            QApplication::exit(0); // not quit(): the main frame refuses to close
    });
    typist.start(130);
    QTimer::singleShot(int(GameMs) + 10'000, [] { fail("the games did not end"); });
    application.exec();

    for (auto& g : games)
        g->report();
    return 0;
}
