/*
 * Holds the constant table of all exercise kinds and the two operation themes, and answers lookups
 * into them. Each row's generator rule is built at compile time by row(), which packs its
 * initializer lists into the fixed arrays and counts of GeneratorRow. catalogue() exposes the
 * table as a span in declaration order, and findByScreen and findByMenuButton scan it front to
 * back, returning a pointer into the static array or null when nothing matches. themeOf picks one
 * of two themes by operation, and name() trims a caption's trailing blanks.
 */
#include "kinds.h"

#include <algorithm>
#include <initializer_list>

namespace kinds {

namespace {

// Each list fills its array from index 0 and raises the matching count, so the spans of
// GeneratorRow see exactly the listed entries in order. Callers keep the lists within the array
// sizes: at most six draws, six redraws and three columns. Example: row({h1, t2}) gives drawCount
// 2 with testedCount and redrawCount 0, so such a kind's first draw is never tested or redrawn.
constexpr GeneratorRow row(std::initializer_list<Digit> draws, std::initializer_list<Column> tested = {},
                           std::initializer_list<Digit> redraws = {}, std::uint8_t firstHundredsGap = 1) {
    GeneratorRow r;
    for (Digit d : draws)
        r.draws[r.drawCount++] = d;
    for (Column c : tested)
        r.tested[r.testedCount++] = c;
    for (Digit d : redraws)
        r.redraws[r.redrawCount++] = d;
    // Left at 1 by every row in the table except mintrain60, which passes 2.
    r.firstHundredsGap = firstHundredsGap;
    return r;
}

using enum Digit;
using enum Column;
using enum Operation;
using enum RatingScale;

// Two capitalisations of the top-score message; each row picks one in its top column, and the
// choice does not follow the operation, since some subtractions use Super as well.
constexpr std::string_view Super = "Dat is SUPER";
constexpr std::string_view super = "dat is SUPER";

// clang-format off
const ExerciseKind kCatalogue[] = {
//   screen          menu         button      caption       example          operation    end  width  step scale     top    draws, tested columns, redraws (, first hundreds gap)
    {"teleen",       "frmbasis",  "Cmd40",    "H + H ",     "500 + 300 = ",  Addition,    '.', 3135, 20, Standard, Super, row({h1, h2}, {H}, {h1, h2})},
    {"frmsom10",     "frmbasis",  "Cmd70",    "H + T ",     "300 + 80",      Addition,    '.', 3975, 30, Standard, Super, row({h1, t2})},
    {"frmde",        "frmbasis",  "Cmd30",    "H + E ",     "800 + 6",       Addition,    '.', 3255, 20, Standard, Super, row({h1, e2})},
    {"frmtene",      "frmbasis",  "Cmd100",   "H + TE ",    "400 +56",       Addition,    '.', 3375, 20, Standard, Super, row({h1, t2, e2})},
    {"train50",      "frmbasis",  "Cmd20",    "HT + H ",    "560 + 200",     Addition,    '?', 3135, 20, Standard, Super, row({h1, t1, h2}, {H}, {h1, h2})},
    {"train40",      "frmbasis",  "Cmd60",    "HT + T ",    "940 + 30",      Addition,    '?', 3135, 20, Standard, Super, row({h1, t1, t2}, {T}, {t1, t2})},
    {"train30",      "frmbasis",  "Cmd50",    "HT + E ",    "450 + 6",       Addition,    '?', 3135, 20, Standard, Super, row({h1, t1, e2})},
    {"train60",      "frmbasis",  "cmd60b",   "HT + TE",    "410 + 26",      Addition,    '?', 3135, 20, Standard, Super, row({h1, t1, t2, e2}, {T}, {t1, t2})},
    // The units digit of the first term is drawn again with the hundreds, though no test reads it.
    {"train70",      "frmbasis",  "Cmd90",    "HTE + H",    "465 + 200",     Addition,    '?', 3135, 20, Standard, Super, row({e1, h2, h1, t1}, {H}, {e1, h2, h1})},
    {"train90",      "frmbasis",  "cmd90b",   "HTE + T",    "963 + 20",      Addition,    '?', 3135, 20, Standard, Super, row({e1, h1, t1, t2}, {T}, {t1, t2})},
    {"train80",      "frmbasis",  "Cmd80",    "HTE + E",    "741 + 7",       Addition,    '?', 3135, 20, Standard, Super, row({e1, h1, t1, e2}, {E}, {e1, e2})},
    {"train100",     "frmbasis",  "cmd100b",  "HTE + HTE",  "143 + 645",     Addition,    '?', 3015, 20, Standard, Super, row({h1, h2, t1, t2, e1, e2}, {H, T, E}, {h1, h2, t1, t2, e1, e2})},

    {"frmminde",     "frmbasis2", "Cmd30",    "H - H ",     "700 - 200",     Subtraction, '.', 2775, 20, Standard, Super, row({h1, h2}, {H}, {h1, h2})},
    {"frmminsom100", "frmbasis2", "cmdminE",  "H - T ",     "800 -50",       Subtraction, '.', 3975, 20, Lowered,  super, row({h1, t2})},
    {"frmminsom10",  "frmbasis2", "Cmd40",    "H - E ",     "600 - 4",       Subtraction, '.', 3975, 20, Standard, super, row({h1, e2})},
    {"frmmindt",     "frmbasis2", "Cmd50",    "H - TE",     "400 - 25",      Subtraction, '.', 3135, 20, Standard, super, row({h1, t2, e2})},
    {"mintrain30",   "frmbasis2", "Cmd60",    "HT - H ",    "750 - 300",     Subtraction, '?', 3015, 20, Standard, super, row({h1, h2, t1}, {H}, {h1, h2})},
    {"mintrain40",   "frmbasis2", "Cmd100",   "HT - T",     "840 - 30",      Subtraction, '?', 3255, 20, Standard, Super, row({h1, t1, t2}, {T}, {t1, t2})},
    {"mintrain50",   "frmbasis2", "Command1", "HT - E",     "540 - 6",       Subtraction, '?', 3015, 20, Standard, super, row({h1, e2, t1})},
    // The first draw asks for hundreds that differ by at least 2; the redraws accept a difference of 1.
    {"mintrain60",   "frmbasis2", "Cmd70",    "HT - HT",    "540 - 120",     Subtraction, '?', 2895, 20, Standard, super, row({h1, t1, t2, h2}, {H, T}, {t1, t2, h1, h2}, 2)},
    {"mintrain70",   "frmbasis2", "Cmd80",    "HTE - H",    "789 - 200",     Subtraction, '?', 3015, 20, Standard, super, row({h1, t1, e1, h2}, {H}, {h1, h2})},
    {"mintrain80",   "frmbasis2", "Cmd90",    "HTE - T",    "540 - 20",      Subtraction, '?', 2775, 20, Standard, super, row({h1, t1, e1, t2}, {T}, {t1, t2})},
    {"mintrain90",   "frmbasis2", "Command2", "HTE - E",    "694 -2",        Subtraction, '?', 2775, 20, Standard, super, row({h1, t1, e1, e2}, {E}, {e1, e2})},
    {"mintrain100",  "frmbasis2", "Cmd20",    "HTE - HTE",  "957 - 624",     Subtraction, '?', 2775, 20, Standard, super, row({e1, e2, t1, t2, h2, h1}, {H, T, E}, {e1, e2, t1, t2, h2, h1})},
};

// Every addition kind shares this theme and every subtraction kind the next; by Theme's field
// order, the first colour is the screen background and the second the falling area and answer box.
const Theme kAdditionTheme{{255, 192, 128}, {128, 0, 0}, "optellen",
                           "Terwijl de optellingen naar beneden vallen moet je ze oplossen."};
const Theme kSubtractionTheme{{192, 255, 192}, {0, 64, 0}, "aftrekken",
                              "Terwijl de aftrekkingen naar beneden vallen, moet je ze oplossen."};
// clang-format on

} // namespace

// Any operation other than Addition gets the subtraction theme.
const Theme& themeOf(Operation op) {
    return op == Addition ? kAdditionTheme : kSubtractionTheme;
}

// Only trailing blanks are dropped: "H + H " becomes "H + H", while "HT + TE" comes back unchanged
// and an all-blank caption gives an empty view. The view points into the static catalogue text, so
// it stays valid.
std::string_view ExerciseKind::name() const {
    std::string_view n = buttonCaption;
    while (!n.empty() && n.back() == ' ')
        n.remove_suffix(1);
    return n;
}

// The array converts to a span over static storage, so spans and pointers taken from it stay valid
// for the whole run.
std::span<const ExerciseKind> catalogue() {
    return kCatalogue;
}

const ExerciseKind* findByScreen(std::string_view screen) {
    auto all = catalogue();
    // The projection compares each kind's screen exactly and case-sensitively, and the first match
    // wins; the screen names in the table are distinct, so "train40" finds the HT + T kind, while
    // "Train40" gives null.
    auto it = std::ranges::find(all, screen, &ExerciseKind::screen);
    return it == all.end() ? nullptr : &*it;
}

// Both names must match because button names repeat across menus: Cmd30 is H + E on frmbasis but H
// - H on frmbasis2.
const ExerciseKind* findByMenuButton(std::string_view menu, std::string_view menuButton) {
    for (const ExerciseKind& k : catalogue())
        if (k.menu == menu && k.menuButton == menuButton) return &k;
    return nullptr;
}

} // namespace kinds
