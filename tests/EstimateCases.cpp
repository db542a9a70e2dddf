// SPDX-License-Identifier: MIT
#include "EstimateCases.h"

#include <utility>
#include <vector>

void addEstimateCases() {
    QTest::addColumn<DrinkingProfile>("profile");
    QTest::addColumn<double>("grams");
    const auto full = [](const char* name, double grams, const DrinkingProfile& p) {
        QTest::newRow(name) << p << grams;
    };

    const auto row = [](const char* name, double grams, auto change) {
        DrinkingProfile p;
        change(p);
        QTest::newRow(name) << p << grams;
    };
    row("designed defaults", 193, [](DrinkingProfile&) {});
    row("age 15", 173, [](DrinkingProfile& p) { p.age = 15; });
    row("age 18", 176, [](DrinkingProfile& p) { p.age = 18; });
    row("age 19", 191, [](DrinkingProfile& p) { p.age = 19; });
    row("age 59", 265, [](DrinkingProfile& p) { p.age = 59; });
    row("age 60", 199, [](DrinkingProfile& p) { p.age = 60; });
    row("age 90", 218, [](DrinkingProfile& p) { p.age = 90; });
    row("strength 4", 1601, [](DrinkingProfile& p) { p.strength = 4; });
    row("strength 96", 102, [](DrinkingProfile& p) { p.strength = 96; });
    row("effect get drunk", 412, [](DrinkingProfile& p) { p.effect = 1; });
    row("effect dead drunk", 490, [](DrinkingProfile& p) { p.effect = 2; });

    // Each choice on its own at strength 4, where c is large enough that a step one hundredth
    // off moves the grams by more than a whole gram: each value off its default, and its grams.
    const struct {
        const char* name;
        std::int32_t DrinkingProfile::*choice;
        std::vector<std::pair<int, double>> grams;
    } alone[] = {
        {"effect", &DrinkingProfile::effect, {{1, 3791}, {2, 4573}}},
        {"beer", &DrinkingProfile::beer, {{1, 1992}}},
        {"snack", &DrinkingProfile::snack, {{0, 1427}, {2, 1688}, {3, 1775}}},
        {"sex", &DrinkingProfile::sex, {{1, 1288}}},
        {"level", &DrinkingProfile::level, {{0, 1417}, {2, 1693}, {3, 2061}}},
        {"smoking", &DrinkingProfile::smoking, {{0, 1652}, {1, 1703}}},
        {"hangover", &DrinkingProfile::hangover, {{1, 1521}, {2, 1681}}},
        {"place", &DrinkingProfile::place, {{1, 1553}, {2, 1761}}},
        {"time span", &DrinkingProfile::timeSpan, {{1, 2401}, {2, 800}}},
        {"dancing", &DrinkingProfile::dancing, {{1, 1713}, {2, 1793}}},
    };
    for (const auto& [name, choice, values] : alone)
        for (const auto& [value, grams] : values) {
            DrinkingProfile p;
            p.strength = 4;
            p.*choice = value;
            QTest::addRow("strength 4, %s %d", name, value) << p << grams;
        }

    full("smallest result", 24, {96, 15, 30, 0, 0, 0, 1, 0, 2, 1, 1, 2, 0});
    full("largest result", 19336, {4, 18, 180, 2, 1, 3, 0, 3, 1, 2, 2, 1, 2});
    // Exactly n + 1/2 on paper. The stored double lies just below the half or is the half itself,
    // which goes to even; the last bits of the steps decide which, so these round the other way
    // when two steps trade places or a step is computed in another form, such as c * (1 - p).
    full("tie 171.5 stays below", 171, {55, 50, 180, 0, 1, 0, 0, 3, 1, 0, 0, 2, 2});
    full("tie 518.5 stays below", 518, {15, 25, 176, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0});
    full("tie 1309.5 stays below", 1309, {7, 35, 96, 0, 0, 1, 1, 2, 1, 0, 1, 1, 0});
    full("tie 283.5 stays below, age 18", 283, {34, 18, 50, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0});
    full("tie 1567.5 goes to even", 1568, {7, 48, 40, 2, 0, 2, 1, 3, 1, 1, 2, 2, 0});
    full("tie 164.5 goes to even", 164, {18, 20, 160, 0, 0, 0, 1, 1, 2, 2, 0, 2, 0});
    full("tie 80.5 goes to even, age 80", 80, {64, 80, 75, 0, 0, 0, 1, 3, 1, 0, 0, 2, 0});
    // A fused multiply-add would give 4333 and 1139 here.
    full("fusing-sensitive 4334", 4334, {4, 28, 100, 2, 0, 1, 1, 1, 1, 0, 0, 0, 1});
    full("fusing-sensitive 1138", 1138, {5, 38, 120, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0});
}
