// SPDX-License-Identifier: MIT
// The interface texts of both languages, written out here letter by letter, and the Russian word
// after every age.
#include "BuildInfo.h"
#include "InterfaceTexts.h"

#include <QTest>

#include <array>

namespace {

QStringList group(const GroupTexts& texts) {
    QStringList out{QString::fromUtf8(texts.caption)};
    for (std::string_view item : texts.items)
        out << QString::fromUtf8(item);
    return out;
}

using Text = QStringList (*)(const LanguageTexts&);

// One switchable text: where it stands, its Russian and its English form (a group's caption
// followed by its items).
struct Row {
    const char* element;
    Text actual;
    QStringList russian;
    QStringList english;
};

QStringList one(std::string_view text) {
    return {QString::fromUtf8(text)};
}

const Row rows[] = {
    {"RadioGroup3, beer",
     [](const LanguageTexts& t) { return group(t.beer); },
     {"Пивом запивать будем ?", "Будем", "Не будем"},
     {"Want to wash down with beer ?", "Yes", "No"}},
    {"RadioGroup5, sex",
     [](const LanguageTexts& t) { return group(t.sex); },
     {"Ваш пол", "Мужской", "Женский"},
     {"You gender", "Male", "Female"}},
    {"RadioGroup7, hangover",
     [](const LanguageTexts& t) { return group(t.hangover); },
     {"Похмелье", "Бывает", "Бывает часто", "Не бывает"},
     {"Do you have hangover", "Sometimes", "Often", "Never"}},
    {"RadioGroup2, effect",
     [](const LanguageTexts& t) { return group(t.effect); },
     {"Желаемый эффект", "Расслабиться", "Напиться", "Напиться до поросячего визга"},
     {"Desired effect", "Relax", "Get drunk", "Get drunk a log"}},
    {"RadioGroup4, snack",
     [](const LanguageTexts& t) { return group(t.snack); },
     {"Закуска", "Без закуски", "Запивать", "Холодная", "Горячая"},
     {"Snack", "No snack", "Will wash down ", "Cold", "Hot"}},
    {"RadioGroup6, level",
     [](const LanguageTexts& t) { return group(t.level); },
     {"Ваш уровень", "Начинающий", "Любитель", "Проффи", "Мастер!"},
     {"You level", "Beginner", "Amateur", "Profi", "Expert!"}},
    {"RadioGroup1, smoking",
     [](const LanguageTexts& t) { return group(t.smoking); },
     {"Курю ли я", "Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."},
     {"Do you smoke?", "Yes, what then? ", "No, what the hell", "Only when I drink"}},
    {"RadioGroup9, time span",
     [](const LanguageTexts& t) { return group(t.timeSpan); },
     {"За какое время", "За вечер", "За сутки", "Одним махом"},
     {"What period of time?", "Evening", "24 hours", "In a gulp"}},
    {"RadioGroup8, place",
     [](const LanguageTexts& t) { return group(t.place); },
     {"Где будем пить", "Дома", "На улице", "На природе"},
     {"Where will you drink?", "At home", "Outside", "In the countryside"}},
    {"RadioGroup10, dancing",
     [](const LanguageTexts& t) { return group(t.dancing); },
     {"Танцевать после будем ?", "Нет уж, увольте..", "Будем.", "Будем, да под частушки."},
     {"Will you dance drunk ?", "No, sorry..", "Yes!", "Yes, I`m russian"}},
    {"Label1, strength heading",
     [](const LanguageTexts& t) { return one(t.strengthHeading); },
     {"Крепость напитка"},
     {"%alc. in the beverage"}},
    {"Label7, age heading",
     [](const LanguageTexts& t) { return one(t.ageHeading); },
     {"Ваш возраст"},
     {"Your age?"}},
    {"Label6, weight heading",
     [](const LanguageTexts& t) { return one(t.weightHeading); },
     {"Ваш вес"},
     {"Your weight"}},
    {"Label13, weight unit",
     [](const LanguageTexts& t) { return one(t.weightUnit); },
     {"кг."},
     {"kg."}},
    {"Label2, result heading",
     [](const LanguageTexts& t) { return one(t.resultHeading); },
     {"Вы можете выпить:"},
     {"You may drink:"}},
    {"Label3, before a result",
     [](const LanguageTexts& t) { return one(t.notKnownYet); },
     {"ПОКА НЕ ИЗВЕСТНО"},
     {"Not clear yet"}},
    {"Button1", [](const LanguageTexts& t) { return one(t.calculate); }, {"РАСЧЕТ"}, {"Calculate"}},
    {"second status panel",
     [](const LanguageTexts& t) { return one(t.homePagePanel); },
     {"Новые версии программы на " MIRTAL2_HOME_PAGE_ADDRESS},
     {"Home page: -== " MIRTAL2_HOME_PAGE_ADDRESS " ==-"}},
};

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

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void switchableText_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("expected");
        for (int i = 0; i < int(std::size(rows)); ++i) {
            const Row& r = rows[i];
            QTest::addRow("%s, Russian", r.element) << Language::Russian << i << r.russian;
            QTest::addRow("%s, English", r.element) << Language::English << i << r.english;
        }
    }
    void switchableText() {
        QFETCH(Language, language);
        QFETCH(int, row);
        QFETCH(QStringList, expected);
        QCOMPARE(rows[row].actual(InterfaceTexts(language)), expected);
    }

    void oneFormText_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const FixedTexts& t = OneFormTexts();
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
        row("version message", t.versionMessage,
            "Автор: Лунев К., Программинг: Стужин Р., Ворохов Д. и Лунев К. Новые версии "
            "программы можно обнаружить на " MIRTAL2_HOME_PAGE_ADDRESS);
        row("thanks message", t.thanksMessage,
            "Особые благодарности: Прядильскому Т, Черемшановой Е.");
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
        QVERIFY2(home.startsWith("http://") || home.startsWith("https://"), qPrintable(home));
    }

    void ageWord_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("word");
        for (int age = 15; age <= 90; ++age)
            QTest::addRow("%d", age) << age << QString(ageWords[std::size_t(age - 15)]);
    }
    void ageWord() {
        QFETCH(int, age);
        QFETCH(QString, word);
        QCOMPARE(QString::fromUtf8(AgeWord(age)), word);
        QCOMPARE(QString::fromUtf8(AgeText(Language::Russian, age)), word);
        QCOMPARE(QString::fromUtf8(AgeText(Language::English, age)), QString("year"));
    }
};

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
