// SPDX-License-Identifier: MIT
#include "Estimate.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Every step of the estimate rounds to nearest, whatever rounding mode the caller left; the
// caller's mode is given back. The build tells the compiler that the mode can change, so that
// it keeps the arithmetic between the two.
class RoundingToNearest {
public:
    RoundingToNearest() : callers_(std::fegetround()) {
        if (callers_ != FE_TONEAREST)
            std::fesetround(FE_TONEAREST);
    }
    ~RoundingToNearest() {
        if (callers_ != FE_TONEAREST)
            std::fesetround(callers_);
    }
    RoundingToNearest(const RoundingToNearest&) = delete;
    RoundingToNearest& operator=(const RoundingToNearest&) = delete;

private:
    int callers_;
};

} // namespace

// Every step is written in the exact form of the rule (c - c*p, never c*(1 - p)) and stored as a
// double before the next one; the build forbids contracting these into fused multiply-adds.
double EstimateGrams(const DrinkingProfile& p) {
    const RoundingToNearest nearest;
    double c = 0.0;
    const auto reduce = [&c](double share) { c = c - c * share; };
    const auto increase = [&c](double share) { c = c + c * share; };

    switch (p.effect) {
    case 1:
        c = 24000.0 / p.strength;
        break;
    case 2:
        c = 29000.0 / p.strength;
        break;
    default:
        c = 10000.0 / p.strength;
        break;
    }

    if (p.beer == 0)
        reduce(0.2);

    switch (p.snack) {
    case 0:
        reduce(0.2);
        break;
    case 1:
        reduce(0.1);
        break;
    case 2:
        reduce(0.05);
        break;
    default:
        break;
    }

    if (p.sex == 1)
        reduce(0.2);

    switch (p.level) {
    case 0:
        reduce(0.25);
        break;
    case 1:
        reduce(0.15);
        break;
    case 2:
        reduce(0.1);
        break;
    case 3:
        increase(0.1);
        break;
    default:
        break;
    }

    // Four separate tests: ages 19..59 pass both of the middle ones.
    const double age = p.age;
    if (p.age <= 18)
        c = c + (age * 0.001) * c;
    if (p.age > 18)
        c = c + age * 0.9;
    if (p.age < 60)
        c = c + age * 0.9;
    if (p.age >= 60)
        c = c - (age * 0.001) * c;

    if (p.smoking == 0)
        reduce(0.03);
    else if (p.smoking == 2)
        reduce(0.06);

    if (p.hangover == 1)
        reduce(0.05);
    else if (p.hangover == 2)
        increase(0.05);

    if (p.place == 1)
        reduce(0.03);
    else if (p.place == 2)
        increase(0.1);

    if (p.timeSpan == 1)
        increase(0.5);
    else if (p.timeSpan == 2)
        c = c / 2;

    c = c + (p.weight / 800.0) * c;

    if (p.dancing == 1)
        increase(0.07);
    else if (p.dancing == 2)
        increase(0.12);

    return RoundHalfEven(c);
}

double RoundHalfEven(double value) {
    // floor and the subtraction below are exact, so no rounding mode takes part.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

namespace {

template <typename Int> void appendDigits(std::string& out, Int value) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec; // 24 characters hold any 64-bit integer
    out.append(buffer, end);
}

} // namespace

std::string ResultSentence(Grams grams, Strength strength, Language language) {
    std::string out;
    appendDigits(out, static_cast<long long>(grams.value));
    if (language == Language::Russian) {
        out.append(" граммов").append(" при крепкости напитка ");
        appendDigits(out, strength.value);
        out.append("°");
    } else {
        out.append(" g").append(" of a beverage ");
        appendDigits(out, strength.value);
        out.append("° strong");
    }
    return out;
}
