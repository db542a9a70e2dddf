// SPDX-License-Identifier: MIT
// The result sentence in both languages, its digits under a locale that groups them, and
// arguments that cannot be swapped.
#include "Estimate.h"

#include <QTest>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

// The grams and the strength cannot change places, nor be given as bare numbers.
static_assert(std::is_invocable_v<decltype(&ResultSentence), Grams, Strength, Language>);
// Invocability looks at implicit conversions, so this fails to compile as soon as Grams converts
// to Strength or the reverse.
static_assert(!std::is_invocable_v<decltype(&ResultSentence), Strength, Grams, Language>);
// A constructor that is not explicit in both types would let the bare numbers through here. The
// calls below therefore spell out Grams(...) and Strength(...).
static_assert(!std::is_invocable_v<decltype(&ResultSentence), double, std::int32_t, Language>);

class TestSentence : public QObject {
    Q_OBJECT

private slots:
    // 24 at 96° and 19336 at 4° are the ends of the result's range, which the soak test also uses
    // as its limits. The Russian noun keeps one form whatever the number.
    void sentence_data() {
        QTest::addColumn<double>("grams");
        QTest::addColumn<int>("strength");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults in Russian")
            << 193.0 << 40 << Language::Russian << "193 граммов при крепкости напитка 40°";
        QTest::newRow("defaults in English")
            << 193.0 << 40 << Language::English << "193 g of a beverage 40° strong";
        QTest::newRow("smallest in Russian")
            << 24.0 << 96 << Language::Russian << "24 граммов при крепкости напитка 96°";
        QTest::newRow("largest in English")
            << 19336.0 << 4 << Language::English << "19336 g of a beverage 4° strong";
        QTest::newRow("largest in Russian")
            << 19336.0 << 4 << Language::Russian << "19336 граммов при крепкости напитка 4°";
    }
    void sentence() {
        QFETCH(double, grams);
        QFETCH(int, strength);
        QFETCH(Language, language);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(ResultSentence(Grams(grams), Strength(strength), language)),
                 expected);
    }

    void digitsIgnoreAGroupingLocale() {
        const char* name = "ru_RU.UTF-8";
        std::locale grouping;
        try {
            grouping = std::locale(name);
        } catch (const std::runtime_error&) {
            QSKIP("the locale ru_RU.UTF-8 is not installed here");
        }
        std::ostringstream probe;
        probe.imbue(grouping);
        probe << 19336;
        // Without grouping in the probe, the comparisons below would pass and prove nothing.
        if (probe.str() == "19336")
            QSKIP("ru_RU.UTF-8 does not group digits here");

        // Streams take up the global C++ locale, while the printf family reads the C locale, so
        // both are switched.
        const std::locale savedGlobal = std::locale::global(grouping);
        // Copied into a string, because a later setlocale may overwrite the storage its result
        // points to.
        const std::string savedC = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, name);
        const std::string russian = ResultSentence(Grams(19336), Strength(40), Language::Russian);
        const std::string english = ResultSentence(Grams(19336), Strength(40), Language::English);
        std::setlocale(LC_ALL, savedC.c_str());
        std::locale::global(savedGlobal);

        // Compared only after both locales are restored: a failing QCOMPARE returns at once and
        // would leave the grouping locale to the rest of the process.
        QCOMPARE(QString::fromStdString(russian), "19336 граммов при крепкости напитка 40°");
        QCOMPARE(QString::fromStdString(english), "19336 g of a beverage 40° strong");
    }
};

QTEST_APPLESS_MAIN(TestSentence)
#include "tst_sentence.moc"
