// The floor: the least a Qt Widgets program of this kind costs, built with the same Qt and flags.
// A maximised main window with one label; it covers the display also where no window manager
// maximises it (a bare X server), so that it paints as much as the program's main frame.
//  --idle-cpu  reports the share of a core it uses while idle, from 3 s after the start over 10 s;
//  --ticks     runs the timers of a game for 61 s: a precise 100 ms timer that rewrites the label
//              and a precise 1 s timer. It reports the 61st second, the 99th percentile of the
//              100 ms timer's jitter, and the median and worst time from a new text to its paint.
#include "measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

QElapsedTimer sinceStart;

double nowMs() {
    return double(sinceStart.nsecsElapsed()) / 1e6;
}

// A label that rewrites its text on every tick of a precise 100 ms timer.
class Ticker : public QObject {
public:
    explicit Ticker(QLabel* label)
        : label_(label) {
        label->installEventFilter(this);
        tick_.setTimerType(Qt::PreciseTimer);
        second_.setTimerType(Qt::PreciseTimer);
        connect(&tick_, &QTimer::timeout, this, [this] {
            const double now = nowMs();
            if (lastTick_ >= 0) jitter_.push_back(std::abs(now - lastTick_ - 100));
            lastTick_ = now;
            textSet_ = nowMs();
            label_->setText(QString::number(jitter_.size()));
        });
        connect(&second_, &QTimer::timeout, this, [this] {
            if (++seconds_ < 61) return;
            std::printf("length_ms=%.3f fall_p99_jitter_ms=%.3f paint_median_ms=%.3f paint_worst_ms=%.3f\n",
                        nowMs(), bench::percentile(jitter_, 0.99), bench::percentile(paints_, 0.5),
                        bench::percentile(paints_, 1));
            QApplication::exit(0);
        });
        sinceStart.start();
        tick_.start(100);
        second_.start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && textSet_ >= 0) {
            paints_.push_back(nowMs() - textSet_);
            textSet_ = -1;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QLabel* label_;
    QTimer tick_, second_;
    int seconds_ = 0;
    double lastTick_ = -1, textSet_ = -1;
    std::vector<double> jitter_, paints_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("Hoofdrekenen"), &window);
    window.setCentralWidget(label);
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();

    const QStringList arguments = application.arguments();
    if (arguments.contains(QStringLiteral("--idle-cpu"))) {
        QTimer::singleShot(3000, [] {
            std::printf("idle_cpu_pct=%.4f\n", bench::idleCpuPercent(10'000));
            QApplication::exit(0);
        });
    }
    std::unique_ptr<Ticker> ticker;
    if (arguments.contains(QStringLiteral("--ticks")))
        QTimer::singleShot(500, [&] { ticker = std::make_unique<Ticker>(label); });
    return application.exec();
}
