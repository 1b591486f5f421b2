/*
 * Turns a kind's generator row into a concrete sum. generate() reseeds the random source, draws
 * each listed digit with digitFrom, and, while a tested column fails, redraws the row's redraw
 * digits, then builds the two terms, the result and the text. Digits never drawn stay 0.
 * DefaultRandomSource wraps a 64-bit Mersenne twister whose seed mixes device entropy with the
 * steady clock.
 */
#include "kinds.h"

#include <chrono>
#include <random>

namespace kinds {

// Truncation of r * 9 + 1: r = 0 gives 1, and r = 0.5 gives 5.5, so 5.
int digitFrom(float r) {
    return static_cast<int>(r * 9.0f + 1.0f);
}

namespace {

struct Digits {
    std::array<int, 6> value{}; // indexed by Digit; a digit that is not drawn stays 0

    int& operator[](Digit d) { return value[static_cast<std::size_t>(d)]; }
    int operator[](Digit d) const { return value[static_cast<std::size_t>(d)]; }
};

// Column H, T, E have the values 0, 1, 2, the same as h1, t1, e1; adding 3 gives h2, t2, e2, so T
// maps to t1 and t2.
constexpr Digit firstTermDigit(Column c) {
    return static_cast<Digit>(static_cast<int>(c));
}
constexpr Digit secondTermDigit(Column c) {
    return static_cast<Digit>(static_cast<int>(c) + 3);
}

bool passes(const GeneratorRow& row, Operation op, const Digits& d, int hundredsGap) {
    for (Column c : row.testedColumns()) {
        const int a = d[firstTermDigit(c)];
        const int b = d[secondTermDigit(c)];
        if (op == Operation::Addition) {
            if (a + b > 9) return false;
        } else {
            // Only the hundreds column uses the given gap: with gap 2, h1 = 3 and h2 = 2 fail,
            // since 3 < 2 + 2.
            const int gap = c == Column::H ? hundredsGap : 1;
            if (a < b + gap) return false;
        }
    }
    return true;
}

int term(const Digits& d, Digit h, Digit t, Digit e) {
    return 100 * d[h] + 10 * d[t] + d[e];
}

} // namespace

Problem generate(const ExerciseKind& kind, RandomSource& random) {
    const GeneratorRow& row = kind.generator;
    random.reseed();

    Digits d;
    for (Digit x : row.drawOrder())
        d[x] = digitFrom(random.next());
    // Only the redraw digits change in the loop, and the loop repeats with gap 1 until every
    // tested column passes; the other drawn digits keep their first values.
    if (!passes(row, kind.operation, d, row.firstHundredsGap)) {
        do {
            for (Digit x : row.redrawOrder())
                d[x] = digitFrom(random.next());
        } while (!passes(row, kind.operation, d, 1));
    }

    Problem p;
    const int a = term(d, Digit::h1, Digit::t1, Digit::e1);
    const int b = term(d, Digit::h2, Digit::t2, Digit::e2);
    const bool add = kind.operation == Operation::Addition;
    p.getal1 = static_cast<std::int16_t>(a);
    p.getal2 = static_cast<std::int16_t>(b);
    p.uitkomst = static_cast<std::int16_t>(add ? a + b : a - b);
    // For example "560 + 200 = ?", the end mark coming from the kind.
    p.text = std::to_string(a) + (add ? " + " : " - ") + std::to_string(b) + " = " + kind.endMark;
    return p;
}

struct DefaultRandomSource::Engine {
    std::mt19937_64 mt;
    std::random_device device;
};

DefaultRandomSource::DefaultRandomSource()
    : engine_(std::make_unique<Engine>()) {
    reseed();
}

DefaultRandomSource::~DefaultRandomSource() = default;

void DefaultRandomSource::reseed() {
    // The clock count is split into its low and high 32 bits so that both halves reach the seed
    // sequence.
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<std::uint32_t>(engine_->device()), static_cast<std::uint32_t>(now),
                      static_cast<std::uint32_t>(now >> 32)};
    engine_->mt.seed(seq);
}

float DefaultRandomSource::next() {
    // The top 24 bits make a float in [0, 1) exactly; 1.0 can never come out.
    return static_cast<float>(engine_->mt() >> 40) * 0x1.0p-24f;
}

} // namespace kinds
