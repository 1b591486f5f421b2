/*
 * Runs one round of falling sums without touching widgets itself: DrillGame keeps the state and
 * drives a DrillView, while its owner forwards timer ticks and every edit of the answer box. start
 * begins a round, fallTick moves the problem down and replaces it at the bottom, countdownTick
 * ends the round once the seconds run out, and answerChanged counts a right answer and draws the
 * next problem. takeIn and stop trade the running count of exercises made with the chooser, and
 * rate turns a round's right answers into a message, two colours and a pencil.
 */
#include "drillgame.h"

namespace drill {

using kinds::RatingScale;

std::array<int, 7> thresholds(RatingScale scale) {
    // Seven descending limits, from the top score down to the lowest that still escapes "te
    // traag".
    if (scale == RatingScale::Lowered) return {21, 19, 16, 13, 10, 7, 4};
    return {24, 21, 18, 15, 12, 9, 6};
}

Rating rate(int score, const kinds::ExerciseKind& kind) {
    constexpr QRgb green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0),
                   red = qRgb(255, 0, 0), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const auto t = thresholds(kind.ratingScale);
    // On the ordinary scale 25 gives "SUPER", exactly 24 gives the kind's own top message, 20
    // fails 21 but passes 18 and gives "uitstekend", and 5 falls through to "te traag".
    if (score > t[0]) return {QStringLiteral("Dat is SUPER "), green, black, Pencil::Green};
    if (score == t[0])
        return {QString::fromUtf8(kind.topMessage.data(), qsizetype(kind.topMessage.size())), green, black,
                Pencil::Green};
    if (score >= t[1]) return {QStringLiteral("Dat is turbosnel "), blue, white, Pencil::Blue};
    if (score >= t[2]) return {QStringLiteral("Dat is uitstekend "), blue, white, Pencil::Blue};
    if (score >= t[3]) return {QStringLiteral(" Dat is prima"), blue, white, Pencil::Blue};
    if (score >= t[4]) return {QStringLiteral(" Dat is zeer goed"), yellow, black, Pencil::Yellow};
    if (score >= t[5]) return {QStringLiteral("Dat gaat al aardig"), yellow, black, Pencil::Yellow};
    if (score >= t[6]) return {QStringLiteral(" Nog wat oefenen"), red, white, Pencil::Red};
    return {QStringLiteral(" Dat is te traag"), red, white, Pencil::Red};
}

// Reads a typed answer: spaces around it, an optional sign, digits and at most one decimal
// separator. Anything else is not a number; a non-zero fraction or too many digits gives a default
// TypedNumber rather than none.
std::optional<TypedNumber> numberIn(const QString& text, QChar sep) {
    qsizetype i = 0, n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    while (n > i && text[n - 1] == QLatin1Char(' '))
        --n;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    constexpr int MostDigits = 9; // any whole number of this many digits fits an int
    int whole = 0, significant = 0;
    bool digits = false, fraction = false, fractionZero = true;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int d = c.unicode() - '0';
            digits = true;
            if (fraction)
                fractionZero = fractionZero && d == 0;
            else if ((significant > 0 || d != 0) && ++significant <= MostDigits)
                whole = whole * 10 + d;
        } else if (c == sep && !fraction) {
            // A second separator falls to the branch below, so "1,2,3" with a comma separator is
            // not a number.
            fraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    // With a comma separator "12,0" reads as 12, while "12,5" gives the default TypedNumber.
    if (!fractionZero || significant > MostDigits) return TypedNumber{};
    return TypedNumber{negative ? -whole : whole};
}

DrillGame::DrillGame(const kinds::ExerciseKind& kind, DrillView& view, kinds::RandomSource& random,
                     FallArea area, QChar decimalSeparator)
    : kind_(kind)
    , view_(view)
    , random_(&random)
    , area_(area)
    , decimalSeparator_(decimalSeparator) {}

void DrillGame::takeIn(const QString& count) {
    view_.setStopVisible(false);
    // An ended round that was stopped comes back as Reopened when the chooser hands the count
    // back.
    if (stopped_ && state_ == GameState::Ended) state_ = GameState::Reopened;
    bool ok = false;
    const qlonglong v = count.trimmed().toLongLong(&ok);
    // The chooser writes only whole numbers; anything else keeps this screen's own copy.
    if (ok) gemaakt_ = static_cast<std::int16_t>(std::clamp<qlonglong>(v, 0, INT16_MAX));
}

void DrillGame::newProblem() {
    view_.setProblemVisible(true);
    view_.setFallTimer(true);
    problem_ = kinds::generate(kind_, *random_);
    view_.showProblem(QString::fromStdString(problem_.text));
    const float r = random_->next();
    // The offset scales the room left beside the label by the random value: an inner width of
    // 5000, a label width of 1000 and 0.25 give 1000.
    left_ = static_cast<int>(static_cast<float>(area_.innerWidth - area_.labelWidth) * r);
    top_ = 0;
    view_.placeProblem(left_, top_);
    view_.clearAnswer();
}

void DrillGame::start() {
    view_.setOopsVisible(true);
    view_.setAnswerEnabled(true);
    view_.setProblemVisible(true);
    view_.setFallTimer(true);
    view_.setStopVisible(false);
    view_.setCoverVisible(false);
    state_ = GameState::Playing;
    stopped_ = false;
    newProblem();
    view_.setStartVisible(false);
    view_.setCountdownTimer(true);
    seconden_ = 60;
    aantalJuist_ = 0;
    view_.showScore(QStringLiteral("0"));
    view_.showRating(std::nullopt);
}

void DrillGame::fallTick() {
    if (state_ != GameState::Playing) return;
    top_ += kind_.fallStep;
    view_.placeProblem(left_, top_);
    // A problem that reaches the bottom is replaced without counting as made.
    if (area_.labelHeight + top_ > area_.innerHeight) newProblem();
}

void DrillGame::countdownTick() {
    if (state_ != GameState::Playing) return;
    // From 60 the display shows 59 down to 0 over sixty ticks, and the sixty-first tick ends the
    // round.
    if (seconden_ != 0) {
        --seconden_;
        view_.showSeconds(QString::number(seconden_));
    } else {
        end();
    }
}

void DrillGame::end() {
    view_.setOopsVisible(false);
    view_.setCoverVisible(true);
    view_.setProblemVisible(false);
    view_.setStartVisible(true);
    view_.setCountdownTimer(false);
    view_.setFallTimer(false);
    view_.setStopVisible(true);
    view_.setAnswerEnabled(false);
    state_ = GameState::Ended;
    view_.showRating(rate(aantalJuist_, kind_));
}

void DrillGame::noticeRead() {
    view_.clearAnswer();
}

void DrillGame::answerChanged(const QString& text) {
    if (text.isEmpty()) return; // also ends the nested checks raised by emptying the box
    const std::optional<TypedNumber> number = numberIn(text, decimalSeparator_);
    if (!number) {
        view_.noticeNotANumber();
        return;
    }
    // A wrong number leaves the problem falling and the text in the box for the pupil to correct.
    if (number->whole != problem_.uitkomst) return;
    newProblem();
    gemaakt_ = incremented(gemaakt_);
    aantalJuist_ = incremented(aantalJuist_);
    view_.showScore(QString::number(aantalJuist_));
}

QString DrillGame::stop() {
    // The shown score goes back to 0, while the count of exercises made is returned for the
    // chooser's label.
    view_.showScore(QStringLiteral("0"));
    stopped_ = true;
    return QString::number(gemaakt_);
}

} // namespace drill
