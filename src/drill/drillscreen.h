// The screen behind all 24 drills: one instance per kind, named after the kind's screen.
#pragma once

#include "countstore.h"
#include "drillgame.h"
#include "ui/controls.h"
#include "ui/screen.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class QDate;
class QLabel;
class QLocale;
class QLineEdit;

namespace drill {

class DigitPad;

// Today's date as the date panel shows it: "dd  mmmm  yyyy", the month named in the locale's language.
QString dateText(const QLocale& locale, const QDate& date);

class DrillScreen : public ui::Screen, private DrillView {
    Q_OBJECT
public:
    DrillScreen(const kinds::ExerciseKind& kind, CountStore& count, QWidget* parent = nullptr);
    ~DrillScreen() override;

    const kinds::ExerciseKind& kind() const { return game_.kind(); }
    const DrillGame& game() const { return game_; }
    const ui::Controls& controls() const { return controls_; }

    // Replaces the random source (tests script the sums with it).
    void setRandomSource(std::unique_ptr<kinds::RandomSource> random);

signals:
    // "stop" was clicked: the score label shows "0" already; the count is handed back when the
    // flow has shown the menu and hidden this screen.
    void leaving();

protected:
    void load() override;
    void activation() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void showPad();
    void takeIn();
    void stop();
    void showDateAndTime();

    // DrillView
    void setOopsVisible(bool visible) override;
    void setStartVisible(bool visible) override;
    void setStopVisible(bool visible) override;
    void setCoverVisible(bool visible) override;
    void setProblemVisible(bool visible) override;
    void setAnswerEnabled(bool enabled) override;
    void setFallTimer(bool on) override;
    void setCountdownTimer(bool on) override;
    void showProblem(const QString& text) override;
    void placeProblem(int leftTw, int topTw) override;
    void clearAnswer() override;
    void showScore(const QString& text) override;
    void showSeconds(const QString& text) override;
    void showRating(const std::optional<Rating>& rating) override;
    void noticeNotANumber() override;

    CountStore& count_;
    std::unique_ptr<kinds::RandomSource> random_;
    ui::Controls controls_;
    DrillGame game_;
    ui::TextBox* answer_;
    QLabel* problem_;
    QTimer* fall_;
    QTimer* countdown_;
    QTimer* clock_;
    QPointer<QWidget> notice_;       // the notice while it is up
    DigitPad* pad_ = nullptr;        // for touch screens, once a finger has been seen
    bool ticked_ = false;            // the date panel shows "#" until the clock's first beat
    bool answerPressed_ = false;     // a left-button press into the enabled answer box, not yet released
    bool answerJustFocused_ = false; // the next sum comes with the focus on the answer box
};

} // namespace drill
