// SPDX-License-Identifier: MIT
// The interface texts of both languages, written out here letter by letter, and the Russian word
// after every age.
#include "BuildInfo.h"
#include "InterfaceTexts.h"

#include <QTest>

#include <array>

namespace {

// A radio group's texts: its caption, then its items.
QStringList group(const GroupTexts& texts) {
    // The caption goes in first and the items follow in their own order, so one list comparison
    // finds a changed word, a swapped pair or a missing item. The beer group, for example, gives
    // three strings.
    QStringList out{QString::fromUtf8(texts.caption)};
    for (std::string_view item : texts.items)
        out << QString::fromUtf8(item);
    return out;
}

// The radio groups in the order of the record.
std::array<const GroupTexts*, 10> groupsOf(const LanguageTexts& t) {
    // The pointers lead into t, so they hold only as long as that record lives. The position is
    // the key: index 0 has to be the same group here, in groupNames and in expectedGroups, or a
    // row compares one group with another's texts.
    return {&t.beer,  &t.sex,     &t.hangover, &t.effect, &t.snack,
            &t.level, &t.smoking, &t.timeSpan, &t.place,  &t.dancing};
}
// Runs parallel to expectedGroups. The loop that reads it is bounded by the length of
// expectedGroups, so a group added there needs a name here too, or the loop reads past the end.
const char* const groupNames[] = {
    "RadioGroup3, beer",  "RadioGroup5, sex",     "RadioGroup7, hangover", "RadioGroup2, effect",
    "RadioGroup4, snack", "RadioGroup6, level",   "RadioGroup1, smoking",  "RadioGroup9, time span",
    "RadioGroup8, place", "RadioGroup10, dancing"};

// Each group's caption and items, in Russian and in English.
const std::pair<QStringList, QStringList> expectedGroups[] = {
    {{"Пивом запивать будем ?", "Будем", "Не будем"},
     {"Want to wash down with beer ?", "Yes", "No"}},
    {{"Ваш пол", "Мужской", "Женский"}, {"You gender", "Male", "Female"}},
    {{"Похмелье", "Бывает", "Бывает часто", "Не бывает"},
     {"Do you have hangover", "Sometimes", "Often", "Never"}},
    {{"Желаемый эффект", "Расслабиться", "Напиться", "Напиться до поросячего визга"},
     {"Desired effect", "Relax", "Get drunk", "Get drunk a log"}},
    {{"Закуска", "Без закуски", "Запивать", "Холодная", "Горячая"},
     {"Snack", "No snack", "Will wash down ", "Cold", "Hot"}},
    {{"Ваш уровень", "Начинающий", "Любитель", "Проффи", "Мастер!"},
     {"You level", "Beginner", "Amateur", "Profi", "Expert!"}},
    {{"Курю ли я", "Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."},
     {"Do you smoke?", "Yes, what then? ", "No, what the hell", "Only when I drink"}},
    {{"За какое время", "За вечер", "За сутки", "Одним махом"},
     {"What period of time?", "Evening", "24 hours", "In a gulp"}},
    {{"Где будем пить", "Дома", "На улице", "На природе"},
     {"Where will you drink?", "At home", "Outside", "In the countryside"}},
    {{"Танцевать после будем ?", "Нет уж, увольте..", "Будем.", "Будем, да под частушки."},
     {"Will you dance drunk ?", "No, sorry..", "Yes!", "Yes, I`m russian"}},
};

// The other switchable texts in the order of the record: the strength, age and weight headings,
// the weight unit, the result heading, the line before a result, the button and the second
// status panel.
QStringList others(const LanguageTexts& t) {
    QStringList out;
    // otherTexts compares the result as a whole list, so this order has to match both lists in
    // otherTexts_data.
    for (std::string_view text : {t.strengthHeading, t.ageHeading, t.weightHeading, t.weightUnit,
                                  t.resultHeading, t.notKnownYet, t.calculate, t.homePagePanel})
        out << QString::fromUtf8(text);
    return out;
}

// The word after each age from 15 to 90, ten ages a line from 21 on.
constexpr std::array<const char*, 76> ageWords{
    "лет", "лет",  "лет",  "лет",  "лет", "лет",                             // 15..20
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 21..30
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 31..40
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 41..50
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 51..60
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 61..70
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 71..80
    "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет", "лет", // 81..90
};

} // namespace

// A slot whose name ends in _data fills the table for the slot named before the suffix, which
// QtTest then runs once for each row. The class has no fields, so no row depends on another.
class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void groupTexts_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("expected");
        // The ten groups in two languages make twenty rows. The row carries the index and not the
        // group itself, and groupTexts looks the group up again through groupsOf.
        for (int i = 0; i < int(std::size(expectedGroups)); ++i) {
            const auto& [russian, english] = expectedGroups[i];
            QTest::addRow("%s, Russian", groupNames[i]) << Language::Russian << i << russian;
            QTest::addRow("%s, English", groupNames[i]) << Language::English << i << english;
        }
    }
    void groupTexts() {
        QFETCH(Language, language);
        QFETCH(int, group);
        QFETCH(QStringList, expected);
        // The fetched variable group hides the function of that name, so the call needs the
        // leading colons. Row index 3, for example, picks t.effect, whose caption in Russian is
        // "Желаемый эффект".
        QCOMPARE(::group(*groupsOf(InterfaceTexts(language))[std::size_t(group)]), expected);
    }

    void otherTexts_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("expected");
        // The address is joined to the text as adjacent string literals, so the macro has to be a
        // literal itself. A build with another address changes the expected text along with it.
        QTest::newRow("Russian") << Language::Russian
                                 << QStringList{
                                        "Крепость напитка",
                                        "Ваш возраст",
                                        "Ваш вес",
                                        "кг.",
                                        "Вы можете выпить:",
                                        "ПОКА НЕ ИЗВЕСТНО",
                                        "РАСЧЕТ",
                                        "Новые версии программы на " MIRTAL2_HOME_PAGE_ADDRESS};
        QTest::newRow("English") << Language::English
                                 << QStringList{"%alc. in the beverage",
                                                "Your age?",
                                                "Your weight",
                                                "kg.",
                                                "You may drink:",
                                                "Not clear yet",
                                                "Calculate",
                                                "Home page: -== " MIRTAL2_HOME_PAGE_ADDRESS " ==-"};
    }
    void otherTexts() {
        QFETCH(Language, language);
        QFETCH(QStringList, expected);
        // One comparison covers all eight texts, and a failure reports the first index at which
        // the lists differ.
        QCOMPARE(others(InterfaceTexts(language)), expected);
    }

    void oneFormText_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // These texts take no language, so each has a single row and is expected in the one form
        // it has.
        const FixedTexts& t = OneFormTexts();
        // Decodes the UTF-8 bytes into a QString when the table is built, so the row owns its text
        // and does not lean on the view it came from.
        const auto row = [](const char* name, std::string_view actual, QString expected) {
            QTest::newRow(name) << QString::fromUtf8(actual) << expected;
        };
        row("window caption", t.windowCaption, "Mirtal2");
        row("version panel", t.versionPanel, "Mirtal2 version " MIRTAL2_VERSION);
        row("About menu", t.aboutMenu, "О программе");
        row("version item", t.versionItem, "Версия");
        row("thanks item", t.thanksItem, "Благодарности");
        row("warning item", t.warningItem, "ВАЖНО !!!");
        row("Language menu", t.languageMenu, "Language");
        row("Russian item", t.russianItem, "Русский");
        row("English item", t.englishItem, "English");
        // The pieces of a long literal join with nothing between them, so the space at the end of
        // a piece is part of the expected message.
        row("version message", t.versionMessage,
            "Автор: Лунев К., Программинг: Стужин Р., Ворохов Д. и Лунев К. Новые версии "
            "программы можно обнаружить на " MIRTAL2_HOME_PAGE_ADDRESS);
        row("thanks message", t.thanksMessage,
            "Особые благодарности: Прядильскому Т, Черемшановой Е.");
        // The comparison is exact: a message trimmed of its last space fails here.
        row("warning message keeps its trailing space", t.warningMessage,
            "Господа ! Помните - в учебнике по судебной медицине написано, что 400 гр. "
            "единоразового приема водки ведет к смертельному исходу ");
        row("home page", HomePageAddress(), MIRTAL2_HOME_PAGE_ADDRESS);
    }
    void oneFormText() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void homePageIsAnHttpAddress() {
        const QString home = QString::fromUtf8(HomePageAddress());
        // The prefix test minds case, so a scheme in capitals does not pass. The address is
        // printed on failure, as it comes from the build and not from this test.
        QVERIFY2(home.startsWith("http://") || home.startsWith("https://"), qPrintable(home));
    }

    void ageWord_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("word");
        // One row for each of the 76 ages from 15 to 90, the range of the age track bar. The table
        // starts at 15, so age 21 reads index 6, "год", and age 90 reads index 75, the last.
        for (int age = 15; age <= 90; ++age)
            QTest::addRow("%d", age) << age << QString(ageWords[std::size_t(age - 15)]);
    }
    void ageWord() {
        QFETCH(int, age);
        QFETCH(QString, word);
        // The Russian word is checked by both routes, directly and through AgeText, so the two
        // cannot drift apart. In English the expected word is "year" at every age.
        QCOMPARE(QString::fromUtf8(AgeWord(age)), word);
        QCOMPARE(QString::fromUtf8(AgeText(Language::Russian, age)), word);
        QCOMPARE(QString::fromUtf8(AgeText(Language::English, age)), QString("year"));
    }
};

// No application object is made: the slots work on strings alone and need neither a display nor an
// event loop.
QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
