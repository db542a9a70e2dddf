// SPDX-License-Identifier: MIT
// The dose estimate: the designed cases, the ties, the fusing-sensitive profiles, and the rules
// that must hold over the whole input space.
#include "Estimate.h"
#include "EstimateCases.h"

#include <QTest>

#include <array>
#include <cfenv>
#include <cmath>
#include <random>
#include <utility>

namespace {

// Both ends of each range are inclusive. The corner test uses just the ends, the random test draws
// from the whole range, and brokenRule() takes the upper ends as the limit for its neighbours.
constexpr int minStrength = 4, maxStrength = 96;
constexpr int minAge = 15, maxAge = 90;
constexpr int minWeight = 30, maxWeight = 180;
// Entry i is the number of options for c[i] in withChoices(), so valid values run from 0 to
// choiceCounts[i] - 1.
constexpr std::array<int, 10> choiceCounts{3, 2, 4, 2, 4, 3, 3, 3, 3, 3};

// The braces fill the profile by position, so this must follow the member order of
// DrinkingProfile; swapped int members would still compile.
DrinkingProfile withChoices(int strength, int age, int weight, const std::array<int, 10>& c) {
    return {strength, age, weight, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]};
}

// Checks the rules that hold for every profile; returns an empty string or what broke.
QByteArray brokenRule(const DrinkingProfile& p) {
    const double grams = EstimateGrams(p);
    if (grams != std::floor(grams))
        return "not whole";
    if (grams < 24 || grams > 19336)
        return "out of 24..19336: " + QByteArray::number(grams);
    // The neighbour one step up may give equal grams, since rounding can hide a small drop, but
    // not more. At 96 there is no neighbour inside the range.
    if (p.strength < maxStrength) {
        DrinkingProfile stronger = p;
        ++stronger.strength;
        if (EstimateGrams(stronger) > grams)
            return "rises with the strength";
    }
    if (p.weight < maxWeight) {
        DrinkingProfile heavier = p;
        ++heavier.weight;
        if (EstimateGrams(heavier) < grams)
            return "falls with the weight";
    }
    return {};
}

// Each number is followed by a space, the last one too; this separates the profile from the reason
// appended in QFAIL, and the default profile's expected string relies on it.
QByteArray describe(const DrinkingProfile& p) {
    QByteArray out;
    for (int v : {p.strength, p.age, p.weight, p.effect, p.beer, p.snack, p.sex, p.level, p.smoking,
                  p.hangover, p.place, p.timeSpan, p.dancing})
        out += QByteArray::number(v) + ' ';
    return out;
}

} // namespace

// Known cases pin exact results, while the two broad tests have no expected grams and rely on
// brokenRule() alone.
class TestEstimate : public QObject {
    Q_OBJECT

private slots:
    void designedCases_data() { addEstimateCases(); }
    void designedCases() {
        QFETCH(DrinkingProfile, profile);
        QFETCH(double, grams);
        QCOMPARE(EstimateGrams(profile), grams);
    }

    // The known cases, ties among them, give their grams whatever rounding mode the caller left.
    void designedCasesInEveryRoundingMode_data() { addEstimateCases(); }
    void designedCasesInEveryRoundingMode() {
        QFETCH(DrinkingProfile, profile);
        QFETCH(double, grams);
        const int saved = std::fegetround();
        const std::pair<int, const char*> modes[] = {
            {FE_UPWARD, "upward"}, {FE_DOWNWARD, "downward"}, {FE_TOWARDZERO, "toward zero"}};
        for (const auto& [mode, name] : modes) {
            std::fesetround(mode);
            const double given = EstimateGrams(profile);
            // The mode is restored before the check, because a failing QVERIFY2 returns from the
            // function and would leave the changed mode to later tests.
            std::fesetround(saved);
            QVERIFY2(
                given == grams,
                qPrintable(
                    QStringLiteral("%1 when rounding %2").arg(given).arg(QLatin1String(name))));
        }
    }

    void defaultProfileIsTheDesignedOne() {
        const DrinkingProfile p;
        QCOMPARE(describe(p), QByteArray("40 20 70 0 0 1 0 1 2 0 0 0 0 "));
    }

    void roundingIgnoresTheRoundingMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("upward") << FE_UPWARD;
        QTest::newRow("downward") << FE_DOWNWARD;
        QTest::newRow("toward zero") << FE_TOWARDZERO;
    }
    void roundingIgnoresTheRoundingMode() {
        QFETCH(int, mode);
        const int saved = std::fegetround();
        std::fesetround(mode);
        // The ties go to the even neighbour: 170.5 to 170, 171.5 to 172. Plain upward rounding
        // would turn 192.49 into 193, and downward would turn 192.51 into 192.
        const std::array<double, 6> rounded{RoundHalfEven(170.5),  RoundHalfEven(171.5),
                                            RoundHalfEven(192.49), RoundHalfEven(192.51),
                                            RoundHalfEven(24.0),   RoundHalfEven(19335.5)};
        std::fesetround(saved);
        QCOMPARE(rounded, (std::array<double, 6>{170, 172, 192, 193, 24, 19336}));
    }

    void wholeAndBoundedAndMonotonicOnEveryCorner() {
        // Every choice combination at every corner of the three slider ranges.
        std::array<int, 10> c{};
        int checked = 0;
        for (;;) {
            for (int s : {minStrength, maxStrength})
                for (int a : {minAge, maxAge})
                    for (int w : {minWeight, maxWeight}) {
                        const DrinkingProfile p = withChoices(s, a, w, c);
                        const QByteArray broken = brokenRule(p);
                        if (!broken.isEmpty())
                            QFAIL(describe(p) + broken);
                        ++checked;
                    }
            // The choices count up like an odometer with c[0] fastest: from {2, 0, ...} the first
            // digit reaches 3, resets to 0 and carries, giving {0, 1, ...}. When every digit has
            // rolled over, i reaches 10 and the loop ends.
            std::size_t i = 0;
            while (i < c.size() && ++c[i] == choiceCounts[i])
                c[i++] = 0;
            if (i == c.size())
                break;
        }
        // Eight corners times 46,656 combinations make 373,248 profiles; the count proves that the
        // odometer skipped none.
        QCOMPARE(checked, 8 * 3 * 2 * 4 * 2 * 4 * 3 * 3 * 3 * 3 * 3);
    }

    void wholeAndBoundedAndMonotonicOnAMillionProfiles() {
        // The fixed seed lets a failing run be repeated with the same build.
        std::mt19937 random(20261222);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int n = 0; n < 1'000'000; ++n) {
            std::array<int, 10> c{};
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i] = pick(0, choiceCounts[i] - 1);
            // The order in which function arguments are evaluated is unspecified, so another
            // compiler may draw different profiles from the same seed.
            const DrinkingProfile p =
                withChoices(pick(minStrength, maxStrength), pick(minAge, maxAge),
                            pick(minWeight, maxWeight), c);
            const QByteArray broken = brokenRule(p);
            if (!broken.isEmpty())
                QFAIL(describe(p) + broken);
        }
    }
};

// The estimate is plain arithmetic, so these tests run without an application object.
QTEST_APPLESS_MAIN(TestEstimate)
#include "tst_estimate.moc"
