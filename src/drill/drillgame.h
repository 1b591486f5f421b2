// The game of a drill screen without its widgets: the falling sum, the answer check, the
// one-minute countdown and the rating. The screen is a DrillView; tests use a recording one.
#pragma once

#include "kinds/kinds.h"

#include <QRgb>
#include <QString>

#include <algorithm>

#include <array>
#include <cstdint>
#include <optional>

namespace drill {

enum class Pencil { Red, Green, Yellow, Blue };

struct Rating {
    QString message;
    QRgb background;
    QRgb text;
    Pencil pencil;
    friend bool operator==(const Rating&, const Rating&) = default;
};

// The seven score thresholds T0 > T1 > ... > T6 of a scale.
std::array<int, 7> thresholds(kinds::RatingScale scale);
Rating rate(int score, const kinds::ExerciseKind& kind);

// A typed answer that reads as a number. Its value is kept only when it is exactly a whole number
// of at most nine digits: no sum has a fraction or more digits, so any other number equals no sum.
struct TypedNumber {
    std::optional<int> whole;
};

// Reads a typed answer from its digits, never through floating point; nothing when the text is not
// a number: digits, optionally a leading sign and the decimal separator, with blanks around or not.
std::optional<TypedNumber> numberIn(const QString& text, QChar decimalSeparator);

// 16-bit counters that stop at their largest value instead of wrapping round.
inline std::int16_t incremented(std::int16_t v) {
    return v == INT16_MAX ? v : static_cast<std::int16_t>(v + 1);
}

class DrillView {
public:
    virtual ~DrillView() = default;
    virtual void setOopsVisible(bool visible) = 0;    // cmdoeifout
    virtual void setStartVisible(bool visible) = 0;   // cmdStart
    virtual void setStopVisible(bool visible) = 0;    // Cmdstop
    virtual void setCoverVisible(bool visible) = 0;   // Picpaddestoel over the falling area
    virtual void setProblemVisible(bool visible) = 0; // lblvalprobleem
    virtual void setAnswerEnabled(bool enabled) = 0;  // txtAntwoord; enabling also focuses it
    virtual void setFallTimer(bool on) = 0;           // tmrval
    virtual void setCountdownTimer(bool on) = 0;      // Tmrchrono
    virtual void showProblem(const QString& text) = 0;
    virtual void placeProblem(int leftTw, int topTw) = 0;             // within the falling area
    virtual void clearAnswer() = 0;                                   // raises the answer check, empty
    virtual void showScore(const QString& text) = 0;                  // Lbltotaal
    virtual void showSeconds(const QString& text) = 0;                // Lblchrono
    virtual void showRating(const std::optional<Rating>& rating) = 0; // none: empty and hidden
    // The modal notice. It stays up while the program runs on (the sum falls, the clock counts), and
    // noticeRead() follows once the pupil has closed it.
    virtual void noticeNotANumber() = 0;
};

enum class GameState { Ready, Playing, Ended, Reopened };

// The inside of the falling area and the size of the falling label, in twips.
struct FallArea {
    int innerWidth;
    int innerHeight;
    int labelWidth;
    int labelHeight;
};

class DrillGame {
public:
    DrillGame(const kinds::ExerciseKind& kind, DrillView& view, kinds::RandomSource& random, FallArea area,
              QChar decimalSeparator);

    // Load and activation both hide stop and take in the count of exercises made.
    void takeIn(const QString& count);
    void start();
    void fallTick();
    void countdownTick();
    void answerChanged(const QString& text);
    // The notice has been closed: the box is emptied of what brought it.
    void noticeRead();
    // Stop: the score label shows "0"; returns the count to hand back.
    QString stop();

    GameState state() const { return state_; }
    const kinds::Problem& problem() const { return problem_; }
    std::int16_t aantalJuist() const { return aantalJuist_; }
    std::int16_t seconden() const { return seconden_; }
    std::int16_t gemaakt() const { return gemaakt_; }
    int problemLeft() const { return left_; }
    int problemTop() const { return top_; }
    const kinds::ExerciseKind& kind() const { return kind_; }
    void setRandomSource(kinds::RandomSource& random) { random_ = &random; }

    // NieuweOefening: a new sum at a random place at the top of the falling area.
    void newProblem();

private:
    void end();

    const kinds::ExerciseKind& kind_;
    DrillView& view_;
    kinds::RandomSource* random_;
    FallArea area_;
    QChar decimalSeparator_;

    GameState state_ = GameState::Ready;
    bool stopped_ = false;
    kinds::Problem problem_;
    std::int16_t aantalJuist_ = 0;
    std::int16_t seconden_ = 0;
    std::int16_t gemaakt_ = 0;
    int left_ = 0;
    int top_ = 0;
};

} // namespace drill
