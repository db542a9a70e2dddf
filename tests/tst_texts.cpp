// SPDX-License-Identifier: MIT
// The interface texts of both languages and the Russian word after the age.
#include "BuildInfo.h"
#include "InterfaceTexts.h"

#include <QTest>

#include <array>

namespace {

// The groups in the order of the texts record, with their item counts.
std::array<const GroupTexts*, 10> groupsOf(const LanguageTexts& t) {
    return {&t.beer,  &t.sex,     &t.hangover, &t.effect, &t.snack,
            &t.level, &t.smoking, &t.timeSpan, &t.place,  &t.dancing};
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void ageWordExamples_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("word");
        for (int age : {15, 20})
            QTest::addRow("%d, twenty or less", age) << age << "лет";
        for (int age : {21, 31, 81})
            QTest::addRow("%d, ends in 1", age) << age << "год";
        for (int age : {22, 24, 43, 84})
            QTest::addRow("%d, ends in 2 to 4", age) << age << "года";
        for (int age : {25, 30, 59, 90})
            QTest::addRow("%d, ends in 0 or 5 to 9", age) << age << "лет";
    }
    void ageWordExamples() {
        QFETCH(int, age);
        QFETCH(QString, word);
        QCOMPARE(QString::fromUtf8(AgeWord(age)), word);
        QCOMPARE(QString::fromUtf8(AgeText(Language::Russian, age)), word);
        QCOMPARE(QString::fromUtf8(AgeText(Language::English, age)), QString("year"));
    }

    void ageWordForEveryAge() {
        for (int age = 15; age <= 90; ++age) {
            const int r = age % 10;
            const char* expected = age <= 20            ? "лет"
                                   : r == 1             ? "год"
                                   : (r >= 2 && r <= 4) ? "года"
                                                        : "лет";
            QVERIFY2(QString::fromUtf8(AgeWord(age)) == QString(expected),
                     qPrintable(QString::number(age)));
        }
    }

    void complete_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("Russian") << Language::Russian;
        QTest::newRow("English") << Language::English;
    }
    void complete() {
        QFETCH(Language, language);
        const LanguageTexts& t = InterfaceTexts(language);
        const std::array<int, 10> counts{2, 2, 3, 3, 4, 4, 3, 3, 3, 3};
        const auto groups = groupsOf(t);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            QVERIFY(!groups[g]->caption.empty());
            QCOMPARE(int(groups[g]->items.size()), counts[g]);
            for (std::string_view item : groups[g]->items)
                QVERIFY(!item.empty());
        }
        for (std::string_view text :
             {t.strengthHeading, t.ageHeading, t.weightHeading, t.weightUnit, t.resultHeading,
              t.notKnownYet, t.calculate, std::string_view(t.homePagePanel)})
            QVERIFY(!text.empty());
    }

    void exactRows_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const LanguageTexts& ru = InterfaceTexts(Language::Russian);
        const LanguageTexts& en = InterfaceTexts(Language::English);
        const QString home = QString::fromUtf8(HomePageAddress());
        QTest::newRow("snack item 1 keeps its trailing space")
            << QString::fromUtf8(en.snack.items[1]) << "Will wash down ";
        QTest::newRow("smoking item 0 keeps its trailing space")
            << QString::fromUtf8(en.smoking.items[0]) << "Yes, what then? ";
        QTest::newRow("dancing item 2 keeps the grave accent")
            << QString::fromUtf8(en.dancing.items[2]) << "Yes, I`m russian";
        QTest::newRow("Russian effect item 2")
            << QString::fromUtf8(ru.effect.items[2]) << "Напиться до поросячего визга";
        QTest::newRow("Russian level item 2 is spelt Проффи")
            << QString::fromUtf8(ru.level.items[2]) << "Проффи";
        QTest::newRow("Russian smoking item 1")
            << QString::fromUtf8(ru.smoking.items[1]) << "Нет, на фиг надо...";
        QTest::newRow("Russian not-yet-known")
            << QString::fromUtf8(ru.notKnownYet) << "ПОКА НЕ ИЗВЕСТНО";
        QTest::newRow("English not-yet-known")
            << QString::fromUtf8(en.notKnownYet) << "Not clear yet";
        QTest::newRow("Russian button") << QString::fromUtf8(ru.calculate) << "РАСЧЕТ";
        QTest::newRow("English strength heading")
            << QString::fromUtf8(en.strengthHeading) << "%alc. in the beverage";
        QTest::newRow("Russian panel")
            << QString::fromUtf8(ru.homePagePanel) << "Новые версии программы на " + home;
        QTest::newRow("English panel")
            << QString::fromUtf8(en.homePagePanel) << "Home page: -== " + home + " ==-";
        QTest::newRow("version panel")
            << QString::fromUtf8(OneFormTexts().versionPanel) << "Mirtal2 version " MIRTAL2_VERSION;
        QTest::newRow("version message ends with the home page")
            << QString::fromUtf8(OneFormTexts().versionMessage).right(home.size() + 4)
            << " на " + home;
        QTest::newRow("warning keeps its trailing space")
            << QString::fromUtf8(OneFormTexts().warningMessage).right(7) << "исходу ";
    }
    void exactRows() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void homePageIsAnHttpAddress() {
        const QString home = QString::fromUtf8(HomePageAddress());
        QVERIFY2(home.startsWith("http://") || home.startsWith("https://"), qPrintable(home));
    }
};

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
