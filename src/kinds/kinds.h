// The 24 exercise kinds: what a menu button shows, what a drill screen takes from its kind,
// and the rule by which each kind draws its sums. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kinds {

enum class Operation { Addition, Subtraction };
enum class RatingScale { Standard, Lowered };

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The look a drill screen takes from its kind's operation.
struct Theme {
    Rgb screenBackground; // the window, the date panel and its labels
    Rgb areaColour;       // the falling area and the answer box
    const char* picture;  // resource name of the picture that covers the falling area
    const char* instruction;
};

const Theme& themeOf(Operation op);

// The place of a digit: h1, t1, e1 belong to the first term, h2, t2, e2 to the second.
enum class Digit : std::uint8_t { h1, t1, e1, h2, t2, e2 };

// Column of a sum: hundreds, tens, units.
enum class Column : std::uint8_t { H, T, E };

// One kind's rule for drawing a sum. Digits that are not drawn are 0 in their term.
//  - draws: the digits, in the order they are first drawn;
//  - tested: the columns in which both terms have a digit; an addition passes a column when its two
//    digits add up to at most 9, a subtraction when the first term's digit is the larger;
//  - redraws: while a tested column fails, these digits are drawn again, in this order;
//  - firstHundredsGap: the first draw must have h1 >= h2 + firstHundredsGap in a tested hundreds
//    column (1 for every kind but one, whose first draw asks for a gap of 2).
struct GeneratorRow {
    std::array<Digit, 6> draws{};
    std::uint8_t drawCount = 0;
    std::array<Digit, 6> redraws{};
    std::uint8_t redrawCount = 0;
    std::array<Column, 3> tested{};
    std::uint8_t testedCount = 0;
    std::uint8_t firstHundredsGap = 1;

    std::span<const Digit> drawOrder() const { return {draws.data(), drawCount}; }
    std::span<const Digit> redrawOrder() const { return {redraws.data(), redrawCount}; }
    std::span<const Column> testedColumns() const { return {tested.data(), testedCount}; }
};

struct ExerciseKind {
    std::string_view screen;        // the drill screen's name; identifies the kind
    std::string_view menu;          // frmbasis or frmbasis2
    std::string_view menuButton;    // control name of the kind's button on that menu
    std::string_view buttonCaption; // exactly as the button shows it (some end in a blank)
    std::string_view example;       // the button's tooltip
    Operation operation;
    char endMark;   // '?' or '.'
    int labelWidth; // twips
    int fallStep;   // twips per tick of the fall
    RatingScale ratingScale;
    std::string_view topMessage; // rating message for a score exactly at the top threshold
    GeneratorRow generator;

    // The kind's name: its caption without the trailing blank, e.g. "HT + T".
    std::string_view name() const;
    const Theme& theme() const { return themeOf(operation); }
};

struct Problem {
    std::int16_t getal1 = 0;
    std::int16_t getal2 = 0;
    std::int16_t uitkomst = 0;
    std::string text;
};

// The constant catalogue of all 24 kinds: the twelve additions, then the twelve subtractions.
std::span<const ExerciseKind> catalogue();
const ExerciseKind* findByScreen(std::string_view screen);
const ExerciseKind* findByMenuButton(std::string_view menu, std::string_view menuButton);

// A uniform source of values in [0, 1). reseed() is called before every problem.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() {}
    virtual float next() = 0;
};

// A 64-bit Mersenne twister, seeded from the system's entropy and the clock on every reseed().
class DefaultRandomSource final : public RandomSource {
public:
    DefaultRandomSource();
    ~DefaultRandomSource() override;
    void reseed() override;
    float next() override;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// A digit from one random value: floor(r * 9 + 1) in single precision, so 1..9.
int digitFrom(float r);

// Makes a new sum for the kind: reseeds, draws and redraws by the kind's row, composes the text.
Problem generate(const ExerciseKind& kind, RandomSource& random);

} // namespace kinds
