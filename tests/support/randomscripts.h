#pragma once

#include "kinds/kinds.h"

#include <random>
#include <stdexcept>
#include <vector>

// Hands out digits chosen by the test, one random value each, and counts what was asked of it.
class ScriptedSource : public kinds::RandomSource {
public:
    explicit ScriptedSource(std::vector<int> digits)
        : digits_(std::move(digits)) {}

    // The middle of the interval of values that floor(r * 9 + 1) maps to the digit.
    static float valueFor(int digit) { return (static_cast<float>(digit) - 0.5f) / 9.0f; }

    void reseed() override { ++reseeds; }
    float next() override {
        if (used >= digits_.size()) throw std::out_of_range("the script ran out of digits");
        return valueFor(digits_[used++]);
    }

    std::size_t used = 0;
    int reseeds = 0;

private:
    std::vector<int> digits_;
};

// A fixed seed, so statistical checks give the same counts on every run.
class SeededSource : public kinds::RandomSource {
public:
    explicit SeededSource(unsigned seed)
        : mt_(seed) {}
    float next() override { return static_cast<float>(mt_() >> 8) * 0x1.0p-24f; }

private:
    std::mt19937 mt_;
};

// Plays its digits round and round: every sum of a game comes out the same.
class CyclingSource : public kinds::RandomSource {
public:
    explicit CyclingSource(std::vector<int> digits)
        : digits_(std::move(digits)) {}
    float next() override { return ScriptedSource::valueFor(digits_[used++ % digits_.size()]); }
    std::size_t used = 0;

private:
    std::vector<int> digits_;
};
