/*
 * Drives DrillGame through a fake screen and a fixed digit source, checking how typed answers are
 * judged, the order of the game's screen calls, the falling problem, the count kept over games and
 * reopening, and the rating bands. RecordingView logs every call as a short text and keeps the
 * last value shown. Its type() and clearAnswer() call back into the game the way the answer box
 * does, so emptying the box after a right answer raises one more check. Fixture builds the view
 * and source before the game, then gives the view a pointer back to it. Each test calls start() or
 * newProblem() and then drives the timers by hand through fallTick() and countdownTick().
 */
#include "drill/drillgame.h"
#include "randomscripts.h"

#include <QtTest>

using namespace drill;
using kinds::findByScreen;

namespace {

// Records what the game asks of its screen, and plays the answer box: emptying it raises the
// answer check again, as the real box does.
class RecordingView : public DrillView {
public:
    // Null until Fixture sets it; type(), clearAnswer() and noticeNotANumber() all dereference it,
    // so they must not run before then.
    DrillGame* game = nullptr;
    QStringList log;
    QString answer;
    QString score = "0";
    // start() never calls showSeconds, so this text stands until the first countdownTick;
    // newGameClearsTheRating relies on the old "0" staying after a restart.
    QString seconds = "60";
    std::optional<Rating> rating;
    int notices = 0;
    bool fallTimer = false, countdownTimer = false, answerEnabled = false;
    // Starting values match the screen before any game: Start button and cover shown, everything
    // else hidden; wholeGame checks that the end restores this.
    bool start = true, stop = false, oops = false, cover = true, problem = false;

    // Replaces the whole text at once, like a paste, so each call is exactly one change for the
    // game to check.
    void type(const QString& text) {
        answer = text;
        game->answerChanged(text);
    }

    void setOopsVisible(bool v) override {
        log << QString("oops %1").arg(v);
        oops = v;
    }
    void setStartVisible(bool v) override {
        log << QString("start %1").arg(v);
        start = v;
    }
    void setStopVisible(bool v) override {
        log << QString("stop %1").arg(v);
        stop = v;
    }
    void setCoverVisible(bool v) override {
        log << QString("cover %1").arg(v);
        cover = v;
    }
    void setProblemVisible(bool v) override {
        log << QString("problem %1").arg(v);
        problem = v;
    }
    void setAnswerEnabled(bool e) override {
        log << QString("answer %1").arg(e);
        answerEnabled = e;
    }
    void setFallTimer(bool on) override {
        log << QString("fall %1").arg(on);
        fallTimer = on;
    }
    void setCountdownTimer(bool on) override {
        log << QString("countdown %1").arg(on);
        countdownTimer = on;
    }
    void showProblem(const QString& t) override { log << "text " + t; }
    void placeProblem(int, int) override {}
    void clearAnswer() override {
        log << "clear";
        if (answer.isEmpty()) return; // an unchanged text raises no change
        answer.clear();
        game->answerChanged(answer);
    }
    void showScore(const QString& t) override {
        log << "score " + t;
        score = t;
    }
    void showSeconds(const QString& t) override { seconds = t; }
    void showRating(const std::optional<Rating>& r) override {
        log << (r ? "rating " + r->message : "no rating");
        rating = r;
    }
    // The pupil closes the notice at once.
    void noticeNotANumber() override {
        log << "notice";
        ++notices;
        game->noticeRead();
    }
};

// Sizes in twips; theFall's tick counts rest on the inner height 4275 and the label height 495,
// and the sideways test uses innerWidth and labelWidth.
constexpr FallArea Area{5715, 4275, 3135, 495};

struct Fixture {
    // The screen must name a known kind, because the result of findByScreen is dereferenced.
    explicit Fixture(const char* screen, std::vector<int> digits, QChar separator = ',')
        : source(std::move(digits))
        , game(*findByScreen(screen), view, source, Area, separator) {
        // Set only after the game is built, and before any typing reaches the game through the
        // view.
        view.game = &game;
    }
    RecordingView view;
    CyclingSource source;
    // Declared last, so the view and the source already exist when the game's constructor receives
    // them, and they are destroyed after the game.
    DrillGame game;
};

// "H - TE" with the digits 1, 5, 5: every sum is 100 - 55 = . with the answer 45.
Fixture fortyFive(QChar separator = ',') {
    // view.game points into the same object. Because this returns a prvalue and callers initialise
    // from it, C++17 builds the Fixture in the caller's variable, so that pointer still names the
    // caller's game.
    return Fixture("frmmindt", {1, 5, 5, 5}, separator);
}

} // namespace

class TestDrillGame : public QObject {
    Q_OBJECT

private slots:
    void answerCheck_data() {
        // Each entry is passed to type() in turn, so the game checks the box after every step, as
        // it does while the pupil types.
        QTest::addColumn<QStringList>("typed"); // the box's text after each change
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("notices");
        QTest::addColumn<QString>("left"); // what the box holds at the end

        QTest::newRow("digit by digit") << QStringList{"4", "45"} << "," << 1 << 0 << "";
        QTest::newRow("leading zero") << QStringList{"0", "04", "045"} << "," << 1 << 0 << "";
        QTest::newRow("blanks around") << QStringList{" 45 "} << "," << 1 << 0 << "";
        QTest::newRow("a blank alone") << QStringList{" "} << "," << 0 << 1 << "";
        // A lone "+" is no number and raises the one notice, yet "+45" typed later still scores,
        // so a leading plus is allowed.
        QTest::newRow("plus sign") << QStringList{"+", "+4", "+45"} << "," << 1 << 1 << "";
        QTest::newRow("plus then digits") << QStringList{"+45"} << "," << 1 << 0 << "";
        // A minus with digits counts as a number: wrong, so no notice, and the text stays in the
        // box.
        QTest::newRow("negative") << QStringList{"-45"} << "," << 0 << 0 << "-45";
        QTest::newRow("minus alone") << QStringList{"-"} << "," << 0 << 1 << "";
        QTest::newRow("letter") << QStringList{"4", "4a"} << "," << 0 << 1 << "";
        QTest::newRow("blank inside") << QStringList{"4 5"} << "," << 0 << 1 << "";
        QTest::newRow("wrong number stays") << QStringList{"4", "46"} << "," << 0 << 0 << "46";
        // Too large for any integer type, yet still a number: no notice, no score, and it stays.
        QTest::newRow("long run of digits") << QStringList{"4500000000000000000000000000000000000000"} << ","
                                            << 0 << 0 << "4500000000000000000000000000000000000000";
        QTest::newRow("decimal comma") << QStringList{"45,0"} << "," << 1 << 0 << "";
        QTest::newRow("decimal comma, fraction") << QStringList{"4,5"} << "," << 0 << 0 << "4,5";
        // Only the given separator counts: with ',' the '.' makes the text no number.
        QTest::newRow("point where comma is used") << QStringList{"45.0"} << "," << 0 << 1 << "";
        QTest::newRow("decimal point") << QStringList{"45.0"} << "." << 1 << 0 << "";
        QTest::newRow("two separators") << QStringList{"4,5,"} << "," << 0 << 1 << "";
        QTest::newRow("separator alone") << QStringList{","} << "," << 0 << 1 << "";
        // Exact: a value within a double's rounding of the sum is not the sum.
        QTest::newRow("just below") << QStringList{"44,99999999999999"} << "," << 0 << 0
                                    << "44,99999999999999";
        // As a double this text is exactly 45.0; no score here shows the comparison is not made in
        // doubles.
        QTest::newRow("below by less than a double sees")
            << QStringList{"44,9999999999999999999"} << "," << 0 << 0 << "44,9999999999999999999";
        QTest::newRow("just above") << QStringList{"45,000000000000001"} << "," << 0 << 0
                                    << "45,000000000000001";
        QTest::newRow("just above, decimal point")
            << QStringList{"45.000000000000001"} << "." << 0 << 0 << "45.000000000000001";
        QTest::newRow("a long zero fraction")
            << QStringList{"45,000000000000000000000"} << "," << 1 << 0 << "";
        QTest::newRow("separator without fraction") << QStringList{"45,"} << "," << 1 << 0 << "";
        QTest::newRow("many leading zeros")
            << QStringList{"0000000000000000000000045"} << "," << 1 << 0 << "";
        QTest::newRow("negative with zero fraction") << QStringList{"-45,0"} << "," << 0 << 0 << "-45,0";
        // 65581 is 65536 + 45, so a check that kept only 16 bits would see 45; the same holds for
        // 2^32 + 45 and 2^64 + 45 below.
        QTest::newRow("45 more than 16 bits hold") << QStringList{"65581"} << "," << 0 << 0 << "65581";
        QTest::newRow("45 more than 32 bits hold")
            << QStringList{"4294967341"} << "," << 0 << 0 << "4294967341";
        QTest::newRow("45 more than 64 bits hold")
            << QStringList{"18446744073709551661"} << "," << 0 << 0 << "18446744073709551661";
    }
    void answerCheck() {
        QFETCH(QStringList, typed);
        QFETCH(QString, separator);
        QFETCH(int, score);
        QFETCH(int, notices);
        QFETCH(QString, left);
        Fixture f = fortyFive(separator.front());
        f.game.start();
        // The sum must be 45 before anything is typed, or the rows above test the wrong answer.
        QCOMPARE(f.game.problem().uitkomst, 45);
        for (const QString& t : typed)
            f.view.type(t);
        // The right-answer count and the made count rise together, and the shown score follows
        // them.
        QCOMPARE(int(f.game.aantalJuist()), score);
        QCOMPARE(int(f.game.gemaakt()), score);
        QCOMPARE(f.view.score, QString::number(score));
        QCOMPARE(f.view.notices, notices);
        QCOMPARE(f.view.answer, left);
    }

    void answerThatPassesThroughScores() {
        // "H - TE" 100 - 96 = 4: the "4" of "45" already scores.
        Fixture f("frmmindt", {1, 9, 6, 5});
        f.game.start();
        f.view.type("4");
        QCOMPARE(int(f.game.aantalJuist()), 1);
        QCOMPARE(f.view.answer, QString());
    }

    void correctAnswerCountsAfterTheNewSum() {
        Fixture f = fortyFive();
        f.game.start();
        f.view.log.clear();
        f.view.type("45");
        // The new sum comes first (and empties the box), then the score.
        QCOMPARE(f.view.log, (QStringList{"problem 1", "fall 1", "text 100 - 55 = .", "clear", "score 1"}));
    }

    void startRunsItsStepsInOrder() {
        Fixture f = fortyFive();
        f.game.start();
        // The sum is shown twice: once by a step inside start() and again after the cover is taken
        // away. The score and the "no rating" come last, after the countdown has started.
        QCOMPARE(f.view.log, (QStringList{"oops 1", "answer 1", "problem 1", "fall 1", "stop 0", "cover 0",
                                          "problem 1", "fall 1", "text 100 - 55 = .", "clear", "start 0",
                                          "countdown 1", "score 0", "no rating"}));
        QCOMPARE(f.game.seconden(), 60);
        QCOMPARE(f.game.state(), GameState::Playing);
    }

    void theFall_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("ticksToBottom");
        // Replaced once label height + top is greater than the inner height: 495 + top > 4275.
        QTest::newRow("20 twips a tick") << "train40" << 190;
        QTest::newRow("30 twips on H + T") << "frmsom10" << 127;
    }
    void theFall() {
        QFETCH(QString, screen);
        QFETCH(int, ticksToBottom);
        Fixture f(qPrintable(screen), {3, 3, 3, 3, 5});
        f.game.start();
        f.view.type("7"); // a wrong answer that the fall will clear
        // used counts the values drawn, so any change after this shows a new problem was made.
        const std::size_t drawn = f.source.used;
        for (int i = 1; i < ticksToBottom; ++i)
            f.game.fallTick();
        QCOMPARE(f.source.used, drawn); // equal to the bottom is not yet past it
        QCOMPARE(f.game.problemTop(), (ticksToBottom - 1) * findByScreen(screen.toStdString())->fallStep);
        f.game.fallTick();
        // Reaching the bottom draws a new sum, puts it back at the top and empties the box, which
        // holds the wrong "7"; no score comes of it.
        QVERIFY(f.source.used > drawn);
        QCOMPARE(f.game.problemTop(), 0);
        QCOMPARE(f.view.answer, QString());
        QCOMPARE(int(f.game.aantalJuist()), 0);
    }

    void problemStaysInsideTheAreaSideways() {
        Fixture f("train40", {3, 3, 3, 9}); // 9 is the largest random value the script hands out
        f.game.newProblem();
        QVERIFY(f.game.problemLeft() >= 0);
        QVERIFY(f.game.problemLeft() < Area.innerWidth - Area.labelWidth);
        // With the largest value drawn, the left edge lands in the last ninth of the room, still
        // short of its right end.
        QVERIFY(f.game.problemLeft() > (Area.innerWidth - Area.labelWidth) * 8 / 9);
    }

    void wholeGame() {
        Fixture f = fortyFive();
        // The stored count before the game is 3; six right answers make the 9 that stop() returns
        // below.
        f.game.takeIn("3");
        f.game.start();
        for (int i = 0; i < 5; ++i)
            f.view.type("45");
        for (int tick = 1; tick <= 60; ++tick) {
            f.game.countdownTick();
            QCOMPARE(f.view.seconds, QString::number(60 - tick));
        }
        QCOMPARE(f.game.state(), GameState::Playing);
        f.view.type("45");      // answers while "0" is shown still count
        f.game.countdownTick(); // the 61st ends the game
        QCOMPARE(f.game.state(), GameState::Ended);
        QVERIFY(!f.view.fallTimer && !f.view.countdownTimer && !f.view.answerEnabled);
        QVERIFY(f.view.start && f.view.stop && !f.view.oops && f.view.cover && !f.view.problem);
        // Five answers plus the one at "0" make 6, which falls in the " Nog wat oefenen" band.
        QCOMPARE(f.view.score, QString("6"));
        QVERIFY(f.view.rating);
        QCOMPARE(f.view.rating->message, QString(" Nog wat oefenen"));
        // Nothing more happens after the end.
        f.game.countdownTick();
        f.game.fallTick();
        QCOMPARE(f.view.seconds, QString("0"));
        QCOMPARE(f.game.stop(), QString("9"));
        // stop() hands back the new stored count as text, and afterwards the score on screen reads
        // "0".
        QCOMPARE(f.view.score, QString("0"));
    }

    void countOverTwoGamesAndReopening() {
        Fixture f = fortyFive();
        f.game.takeIn("10");
        for (int answers : {2, 3}) {
            f.game.start();
            for (int i = 0; i < answers; ++i)
                f.view.type("45");
            for (int tick = 0; tick < 61; ++tick)
                f.game.countdownTick();
        }
        // 10 stored + 2 + 3 = 15: each game adds its answers to the running count.
        QCOMPARE(f.game.stop(), QString("15"));
        // Reopened: the count comes from the store, answers made elsewhere meanwhile included.
        f.game.takeIn("20");
        // Taking in a count after a stop puts the game in Reopened, with the Stop button hidden,
        // and takes the stored number over the game's own.
        QCOMPARE(f.game.state(), GameState::Reopened);
        QVERIFY(!f.view.stop);
        QCOMPARE(int(f.game.gemaakt()), 20);
        // A text that is not a whole number keeps the screen's own copy.
        f.game.takeIn("twintig");
        QCOMPARE(int(f.game.gemaakt()), 20);
    }

    void countersSaturate() {
        Fixture f = fortyFive();
        // 32766 + 2 would be 32768; both counters stop at 32767, the largest signed 16-bit value,
        // and a larger number taken in is cut to it too.
        f.game.takeIn("32766");
        f.game.start();
        f.view.type("45");
        f.view.type("45");
        QCOMPARE(int(f.game.gemaakt()), 32767);
        QCOMPARE(f.game.stop(), QString("32767"));
        f.game.takeIn("99999");
        QCOMPARE(int(f.game.gemaakt()), 32767);
    }

    void ratingBands_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<int>("pencil");
        const QRgb green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0),
                   red = qRgb(255, 0, 0);
        const int G = int(Pencil::Green), B = int(Pencil::Blue), Y = int(Pencil::Yellow),
                  R = int(Pencil::Red);
        struct Row {
            int score;
            const char* message;
            QRgb back;
            int pencil;
        };
        // Bands of three scores from 6 upward; 24 gives "Dat is SUPER" without the trailing blank
        // and 25 or more gives it with the blank. The exact spaces and capitals are compared.
        const Row standard[] = {{0, " Dat is te traag", red, R},      {5, " Dat is te traag", red, R},
                                {6, " Nog wat oefenen", red, R},      {8, " Nog wat oefenen", red, R},
                                {9, "Dat gaat al aardig", yellow, Y}, {11, "Dat gaat al aardig", yellow, Y},
                                {12, " Dat is zeer goed", yellow, Y}, {14, " Dat is zeer goed", yellow, Y},
                                {15, " Dat is prima", blue, B},       {17, " Dat is prima", blue, B},
                                {18, "Dat is uitstekend ", blue, B},  {20, "Dat is uitstekend ", blue, B},
                                {21, "Dat is turbosnel ", blue, B},   {23, "Dat is turbosnel ", blue, B},
                                {24, "Dat is SUPER", green, G},       {25, "Dat is SUPER ", green, G},
                                {32767, "Dat is SUPER ", green, G}};
        for (const Row& r : standard)
            QTest::addRow("train40 %d", r.score) << "train40" << r.score << r.message << r.back << r.pencil;
        // On this screen the bands sit lower: 3 is the last " Dat is te traag", 19–20 is
        // "turbosnel", 21 gives the lower-case "dat is SUPER", and 22 gives the form with the
        // blank.
        const Row lowered[] = {{3, " Dat is te traag", red, R},      {4, " Nog wat oefenen", red, R},
                               {6, " Nog wat oefenen", red, R},      {7, "Dat gaat al aardig", yellow, Y},
                               {9, "Dat gaat al aardig", yellow, Y}, {10, " Dat is zeer goed", yellow, Y},
                               {12, " Dat is zeer goed", yellow, Y}, {13, " Dat is prima", blue, B},
                               {15, " Dat is prima", blue, B},       {16, "Dat is uitstekend ", blue, B},
                               {18, "Dat is uitstekend ", blue, B},  {19, "Dat is turbosnel ", blue, B},
                               {20, "Dat is turbosnel ", blue, B},   {21, "dat is SUPER", green, G},
                               {22, "Dat is SUPER ", green, G}};
        for (const Row& r : lowered)
            QTest::addRow("frmminsom100 %d", r.score)
                << "frmminsom100" << r.score << r.message << r.back << r.pencil;
        QTest::newRow("mintrain30 top") << "mintrain30" << 24 << "dat is SUPER" << green << G;
        QTest::newRow("mintrain40 top") << "mintrain40" << 24 << "Dat is SUPER" << green << G;
        QTest::newRow("mintrain30 above") << "mintrain30" << 25 << "Dat is SUPER " << green << G;
    }
    void ratingBands() {
        QFETCH(QString, screen);
        QFETCH(int, score);
        QFETCH(QString, message);
        QFETCH(QRgb, background);
        QFETCH(int, pencil);
        // rate() is called directly, with no game, so only the score and the screen's kind decide
        // the result.
        const Rating r = rate(score, *findByScreen(screen.toStdString()));
        QCOMPARE(r.message, message);
        QCOMPARE(r.background, background);
        QCOMPARE(int(r.pencil), pencil);
        // White text on red and blue, black on green and yellow.
        const bool dark = background == qRgb(255, 0, 0) || background == qRgb(0, 0, 255);
        QCOMPARE(r.text, dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }

    void newGameClearsTheRating() {
        Fixture f = fortyFive();
        f.game.start();
        for (int i = 0; i < 25; ++i)
            f.view.type("45");
        for (int tick = 0; tick < 61; ++tick)
            f.game.countdownTick();
        // 25 right answers reach the top band with the trailing blank.
        QCOMPARE(f.view.rating->message, QString("Dat is SUPER "));
        f.game.start();
        // A new start clears the old rating and score, but not the seconds shown.
        QVERIFY(!f.view.rating);
        QCOMPARE(f.view.score, QString("0"));
        QCOMPARE(f.view.seconds, QString("0")); // until the first tick shows 59
        for (int tick = 0; tick < 61; ++tick)
            f.game.countdownTick();
        // No answers in this game: 0 falls in the lowest band, so the count starts again from
        // nothing for each game.
        QCOMPARE(f.view.rating->message, QString(" Dat is te traag"));
    }
};

// These tests build no events, so they run without an application object.
QTEST_APPLESS_MAIN(TestDrillGame)
#include "tst_drillgame.moc"
