// SPDX-License-Identifier: MIT
// The dose estimate: the thirteen answers in, whole grams out, and the sentence that shows them.
// Pure functions on plain values; no state, no locale, and the same grams in every rounding mode.
#pragma once

#include "Language.h"

#include <cstdint>
#include <string>

// The thirteen inputs, in the order of the window's controls. Choices are zero-based item
// indices of the radio groups; the defaults are the window's initial values.
struct DrinkingProfile {
    std::int32_t strength = 40; // percent, strengthRange
    std::int32_t age = 20;      // years, ageRange
    std::int32_t weight = 70;   // kilograms, weightRange
    std::int32_t effect = 0;    // relax, get drunk, get dead drunk
    std::int32_t beer = 0;      // yes, no
    std::int32_t snack = 1;     // none, another drink, cold, hot
    std::int32_t sex = 0;       // male, female
    std::int32_t level = 1;     // beginner, amateur, professional, master
    std::int32_t smoking = 2;   // yes, no, only when drinking
    std::int32_t hangover = 0;  // happens, often, never
    std::int32_t place = 0;     // home, street, countryside
    std::int32_t timeSpan = 0;  // an evening, a day and a night, one gulp
    std::int32_t dancing = 0;   // no, yes, yes to folk ditties
};

// The range of a slider's input, and the window's initial value for it.
struct InputRange {
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t initial;
};
constexpr InputRange strengthRange{4, 96, DrinkingProfile{}.strength};
constexpr InputRange ageRange{15, 90, DrinkingProfile{}.age};
constexpr InputRange weightRange{30, 180, DrinkingProfile{}.weight};

// Whole grams (24..19336 over the input ranges), returned as a double holding a whole number.
// The arithmetic rounds to nearest whatever the current rounding mode, which it leaves as it was.
double EstimateGrams(const DrinkingProfile& profile);

// Rounds to the nearest whole number, ties to even, whatever the current rounding mode.
double RoundHalfEven(double value);

// The sentence's two numbers, each of its own type, so that they cannot change places.
struct Grams {
    explicit constexpr Grams(double whole) : value(whole) {}
    double value;
};
struct Strength {
    explicit constexpr Strength(std::int32_t percent) : value(percent) {}
    std::int32_t value;
};

// "193 граммов при крепкости напитка 40°" or "193 g of a beverage 40° strong", in UTF-8.
std::string ResultSentence(Grams grams, Strength strength, Language language);
