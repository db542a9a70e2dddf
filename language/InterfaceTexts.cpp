// SPDX-License-Identifier: MIT
#include "InterfaceTexts.h"

#include "BuildInfo.h"

namespace {

// Both overloads stand before Collected because its calls find them only by ordinary lookup: the
// argument types do not lead the compiler into this unnamed namespace.
void Add(std::vector<std::string_view>& all, std::string_view text) {
    all.push_back(text);
}

void Add(std::vector<std::string_view>& all, const GroupTexts& group) {
    all.push_back(group.caption);
    // The range ends after the texts given, not after the four slots, so a group of two items adds
    // three views with its caption and no empty ones.
    all.insert(all.end(), group.items.begin(), group.items.end());
}

// The comma fold runs from left to right, so the order of the arguments is the order of the
// result. Only views are copied; the characters stay in the string literals, which live as long as
// the program.
template <typename... Fields> std::vector<std::string_view> Collected(const Fields&... fields) {
    std::vector<std::string_view> all;
    (Add(all, fields), ...);
    return all;
}

// An item's position is its meaning: EstimateGrams reads the zero-based index. In timeSpan, index
// 1 adds half to the dose and index 2 halves it, so reordering items here means changing the cases
// there. The language lets a designated initialiser skip a field, which is then empty.
constexpr LanguageTexts russian{
    .beer = {"Пивом запивать будем ?", {"Будем", "Не будем"}},
    .sex = {"Ваш пол", {"Мужской", "Женский"}},
    .hangover = {"Похмелье", {"Бывает", "Бывает часто", "Не бывает"}},
    .effect = {"Желаемый эффект", {"Расслабиться", "Напиться", "Напиться до поросячего визга"}},
    .snack = {"Закуска", {"Без закуски", "Запивать", "Холодная", "Горячая"}},
    .level = {"Ваш уровень", {"Начинающий", "Любитель", "Проффи", "Мастер!"}},
    .smoking = {"Курю ли я", {"Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."}},
    .timeSpan = {"За какое время", {"За вечер", "За сутки", "Одним махом"}},
    .place = {"Где будем пить", {"Дома", "На улице", "На природе"}},
    .dancing = {"Танцевать после будем ?",
                {"Нет уж, увольте..", "Будем.", "Будем, да под частушки."}},
    .strengthHeading = "Крепость напитка",
    .ageHeading = "Ваш возраст",
    .weightHeading = "Ваш вес",
    .weightUnit = "кг.",
    .resultHeading = "Вы можете выпить:",
    .notKnownYet = "ПОКА НЕ ИЗВЕСТНО",
    .calculate = "РАСЧЕТ",
    .homePagePanel = "Новые версии программы на " MIRTAL2_HOME_PAGE_ADDRESS,
    .pictureName = "Наклонённая бутылка льёт над пустым стаканом",
    .progressName = "Ход расчёта",
};

// Each group needs as many items as its Russian counterpart, with the same meanings in the same
// order, because answers are kept as indices and not as texts.
constexpr LanguageTexts english{
    .beer = {"Want to wash down with beer ?", {"Yes", "No"}},
    .sex = {"You gender", {"Male", "Female"}},
    .hangover = {"Do you have hangover", {"Sometimes", "Often", "Never"}},
    .effect = {"Desired effect", {"Relax", "Get drunk", "Get drunk a log"}},
    .snack = {"Snack", {"No snack", "Will wash down ", "Cold", "Hot"}},
    .level = {"You level", {"Beginner", "Amateur", "Profi", "Expert!"}},
    .smoking = {"Do you smoke?", {"Yes, what then? ", "No, what the hell", "Only when I drink"}},
    .timeSpan = {"What period of time?", {"Evening", "24 hours", "In a gulp"}},
    .place = {"Where will you drink?", {"At home", "Outside", "In the countryside"}},
    .dancing = {"Will you dance drunk ?", {"No, sorry..", "Yes!", "Yes, I`m russian"}},
    .strengthHeading = "%alc. in the beverage",
    .ageHeading = "Your age?",
    .weightHeading = "Your weight",
    .weightUnit = "kg.",
    .resultHeading = "You may drink:",
    .notKnownYet = "Not clear yet",
    .calculate = "Calculate",
    .homePagePanel = "Home page: -== " MIRTAL2_HOME_PAGE_ADDRESS " ==-",
    .pictureName = "A bottle pouring above an empty glass",
    .progressName = "Progress of the calculation",
};

// The build settings are joined to their neighbours as adjacent literals, so each must expand to a
// string literal.
constexpr FixedTexts fixed{
    .windowCaption = "Mirtal2",
    .versionPanel = "Mirtal2 version " MIRTAL2_VERSION,
    .aboutMenu = "О программе",
    .versionItem = "Версия",
    .thanksItem = "Благодарности",
    .warningItem = "ВАЖНО !!!",
    .languageMenu = "Language",
    .russianItem = "Русский",
    .englishItem = "English",
    .versionMessage = "Автор: Лунев К., Программинг: Стужин Р., Ворохов Д. и Лунев К. "
                      "Новые версии программы можно обнаружить на " MIRTAL2_HOME_PAGE_ADDRESS,
    .thanksMessage = "Особые благодарности: Прядильскому Т, Черемшановой Е.",
    .warningMessage = "Господа ! Помните - в учебнике по судебной медицине написано, что 400 гр. "
                      "единоразового приема водки ведет к смертельному исходу ",
};

} // namespace

// Any value other than Russian selects the English table. The reference stays valid for the whole
// run, since both tables are constants with static storage.
const LanguageTexts& InterfaceTexts(Language language) {
    return language == Language::Russian ? russian : english;
}

// A structured binding names every field of its table: a field added to a table and not named
// here stops the build, so that no text is left out of what the fonts must draw.
std::vector<std::string_view> DrawnTexts(const LanguageTexts& texts) {
    // Names bind by position, not by spelling, so this list must keep the order in which
    // LanguageTexts declares its fields.
    const auto& [beer, sex, hangover, effect, snack, level, smoking, timeSpan, place, dancing,
                 strengthHeading, ageHeading, weightHeading, weightUnit, resultHeading, notKnownYet,
                 calculate, homePagePanel, pictureName, progressName] = texts;
    // Spoken, never drawn.
    static_cast<void>(pictureName);
    static_cast<void>(progressName);
    // A field newly named above must also be passed here if it is drawn. Either table yields 48
    // views: ten captions, thirty items and eight single texts.
    return Collected(beer, sex, hangover, effect, snack, level, smoking, timeSpan, place, dancing,
                     strengthHeading, ageHeading, weightHeading, weightUnit, resultHeading,
                     notKnownYet, calculate, homePagePanel);
}

std::string_view AgeWord(int age) {
    // Numbers from 11 to 14 take this word despite their last digit, so they must not reach the
    // test below.
    if (age <= 20)
        return "лет";
    // Above 20 the last digit decides: 21 gives "год", 22 to 24 give "года", 25 to 30 give "лет".
    // This holds up to 110, well past the 90 allowed.
    const int r = age % 10;
    if (r == 1)
        return "год";
    if (r >= 2 && r <= 4)
        return "года";
    return "лет";
}

// Only the word is returned, without the number; the English one is the same for every age.
std::string_view AgeText(Language language, int age) {
    return language == Language::Russian ? AgeWord(age) : std::string_view("year");
}

// The same setting is built into homePagePanel and versionMessage, so the address shown and the
// one returned here agree.
std::string_view HomePageAddress() {
    return MIRTAL2_HOME_PAGE_ADDRESS;
}

const FixedTexts& OneFormTexts() {
    return fixed;
}

// With no groups and nothing merely spoken in this table, the result has exactly one view per
// field, twelve in all.
std::vector<std::string_view> DrawnTexts(const FixedTexts& texts) {
    const auto& [windowCaption, versionPanel, aboutMenu, versionItem, thanksItem, warningItem,
                 languageMenu, russianItem, englishItem, versionMessage, thanksMessage,
                 warningMessage] = texts;
    return Collected(windowCaption, versionPanel, aboutMenu, versionItem, thanksItem, warningItem,
                     languageMenu, russianItem, englishItem, versionMessage, thanksMessage,
                     warningMessage);
}
