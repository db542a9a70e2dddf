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

    // Each choice on its own at strength 4, where c is large enough that a step one hundredth
    // off moves the grams by more than a whole gram.
    const auto strong = [](const char* name, double grams, auto change) {
        DrinkingProfile p;
        p.strength = 4;
        change(p);
        QTest::newRow(name) << p << grams;
    };
    strong("strength 4, get drunk", 3791, [](DrinkingProfile& p) { p.effect = 1; });
    strong("strength 4, get dead drunk", 4573, [](DrinkingProfile& p) { p.effect = 2; });
    strong("strength 4, no beer", 1992, [](DrinkingProfile& p) { p.beer = 1; });
    strong("strength 4, no snack", 1427, [](DrinkingProfile& p) { p.snack = 0; });
    strong("strength 4, cold snack", 1688, [](DrinkingProfile& p) { p.snack = 2; });
    strong("strength 4, hot snack", 1775, [](DrinkingProfile& p) { p.snack = 3; });
    strong("strength 4, female", 1288, [](DrinkingProfile& p) { p.sex = 1; });
    strong("strength 4, beginner", 1417, [](DrinkingProfile& p) { p.level = 0; });
    strong("strength 4, professional", 1693, [](DrinkingProfile& p) { p.level = 2; });
    strong("strength 4, master", 2061, [](DrinkingProfile& p) { p.level = 3; });
    strong("strength 4, smokes", 1652, [](DrinkingProfile& p) { p.smoking = 0; });
    strong("strength 4, does not smoke", 1703, [](DrinkingProfile& p) { p.smoking = 1; });
    strong("strength 4, hangover often", 1521, [](DrinkingProfile& p) { p.hangover = 1; });
    strong("strength 4, hangover never", 1681, [](DrinkingProfile& p) { p.hangover = 2; });
    strong("strength 4, outside", 1553, [](DrinkingProfile& p) { p.place = 1; });
    strong("strength 4, countryside", 1761, [](DrinkingProfile& p) { p.place = 2; });
    strong("strength 4, a day and a night", 2401, [](DrinkingProfile& p) { p.timeSpan = 1; });
    strong("strength 4, one gulp", 800, [](DrinkingProfile& p) { p.timeSpan = 2; });
    strong("strength 4, dances", 1713, [](DrinkingProfile& p) { p.dancing = 1; });
    strong("strength 4, dances to ditties", 1793, [](DrinkingProfile& p) { p.dancing = 2; });

    QTest::newRow("smallest result")
        << DrinkingProfile{96, 15, 30, 0, 0, 0, 1, 0, 2, 1, 1, 2, 0} << 24.0;
    QTest::newRow("largest result")
        << DrinkingProfile{4, 18, 180, 2, 1, 3, 0, 3, 1, 2, 2, 1, 2} << 19336.0;
    // Exactly n + 1/2 on paper. The stored double lies just below the half or is the half itself,
    // which goes to even; the last bits of the steps decide which, so these round the other way
    // when two steps trade places or a step is computed in another form, such as c * (1 - p).
    QTest::newRow("tie 171.5 stays below")
        << DrinkingProfile{55, 50, 180, 0, 1, 0, 0, 3, 1, 0, 0, 2, 2} << 171.0;
    QTest::newRow("tie 518.5 stays below")
        << DrinkingProfile{15, 25, 176, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0} << 518.0;
    QTest::newRow("tie 1309.5 stays below")
        << DrinkingProfile{7, 35, 96, 0, 0, 1, 1, 2, 1, 0, 1, 1, 0} << 1309.0;
    QTest::newRow("tie 283.5 stays below, age 18")
        << DrinkingProfile{34, 18, 50, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0} << 283.0;
    QTest::newRow("tie 1567.5 goes to even")
        << DrinkingProfile{7, 48, 40, 2, 0, 2, 1, 3, 1, 1, 2, 2, 0} << 1568.0;
    QTest::newRow("tie 164.5 goes to even")
        << DrinkingProfile{18, 20, 160, 0, 0, 0, 1, 1, 2, 2, 0, 2, 0} << 164.0;
    QTest::newRow("tie 80.5 goes to even, age 80")
        << DrinkingProfile{64, 80, 75, 0, 0, 0, 1, 3, 1, 0, 0, 2, 0} << 80.0;
    // A fused multiply-add would give 4333 and 1139 here.
    QTest::newRow("fusing-sensitive 4334")
        << DrinkingProfile{4, 28, 100, 2, 0, 1, 1, 1, 1, 0, 0, 0, 1} << 4334.0;
    QTest::newRow("fusing-sensitive 1138")
        << DrinkingProfile{5, 38, 120, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0} << 1138.0;
}
