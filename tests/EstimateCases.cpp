// SPDX-License-Identifier: MIT
#include "EstimateCases.h"

void addEstimateCases() {
    QTest::addColumn<DrinkingProfile>("profile");
    QTest::addColumn<double>("grams");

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

    QTest::newRow("smallest result")
        << DrinkingProfile{96, 15, 30, 0, 0, 0, 1, 0, 2, 1, 1, 2, 0} << 24.0;
    QTest::newRow("largest result")
        << DrinkingProfile{4, 18, 180, 2, 1, 3, 0, 3, 1, 2, 2, 1, 2} << 19336.0;
    // Exactly n + 1/2 on paper; the stored doubles lie just below the half.
    QTest::newRow("tie 171.5 stays below")
        << DrinkingProfile{55, 50, 180, 0, 1, 0, 0, 3, 1, 0, 0, 2, 2} << 171.0;
    QTest::newRow("tie 518.5 stays below")
        << DrinkingProfile{15, 25, 176, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0} << 518.0;
    // A fused multiply-add would give 4333 and 1139 here.
    QTest::newRow("fusing-sensitive 4334")
        << DrinkingProfile{4, 28, 100, 2, 0, 1, 1, 1, 1, 0, 0, 0, 1} << 4334.0;
    QTest::newRow("fusing-sensitive 1138")
        << DrinkingProfile{5, 38, 120, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0} << 1138.0;
}
