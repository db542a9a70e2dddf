// SPDX-License-Identifier: MIT
// Every text the window shows, as UTF-8. The switchable texts come as one record per language,
// in the order the window writes them; the texts that exist in one form only follow below.
#pragma once

#include "Language.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

// Up to four texts in index order, held in place so that the tables below are constant data.
class TextList {
public:
    constexpr TextList(std::initializer_list<std::string_view> texts) : size_(texts.size()) {
        // More texts than there is room for make the table fail to compile.
        std::copy(texts.begin(), texts.end(), texts_.begin());
    }
    constexpr std::size_t size() const { return size_; }
    constexpr std::string_view operator[](std::size_t index) const { return texts_[index]; }
    constexpr const std::string_view* begin() const { return texts_.data(); }
    constexpr const std::string_view* end() const { return texts_.data() + size_; }

private:
    std::array<std::string_view, 4> texts_{};
    std::size_t size_;
};

// A radio group's caption and its items in index order.
struct GroupTexts {
    std::string_view caption;
    TextList items;
};

struct LanguageTexts {
    GroupTexts beer;                  // RadioGroup3
    GroupTexts sex;                   // RadioGroup5
    GroupTexts hangover;              // RadioGroup7
    GroupTexts effect;                // RadioGroup2
    GroupTexts snack;                 // RadioGroup4
    GroupTexts level;                 // RadioGroup6
    GroupTexts smoking;               // RadioGroup1
    GroupTexts timeSpan;              // RadioGroup9
    GroupTexts place;                 // RadioGroup8
    GroupTexts dancing;               // RadioGroup10
    std::string_view strengthHeading; // Label1
    std::string_view ageHeading;      // Label7
    std::string_view weightHeading;   // Label6
    std::string_view weightUnit;      // Label13
    std::string_view resultHeading;   // Label2
    std::string_view notKnownYet;     // Label3 before a result
    std::string_view calculate;       // Button1
    std::string_view homePagePanel;   // second status panel
    // What a screen reader says for the controls that show no text of their own.
    std::string_view pictureName;  // Image2
    std::string_view progressName; // ProgressBar1
};

// The table of switchable texts for one language.
const LanguageTexts& InterfaceTexts(Language language);

// Every text of the table that the window draws, in the order of the fields, each radio group's
// caption before its items; what a screen reader says is left out.
std::vector<std::string_view> DrawnTexts(const LanguageTexts& texts);

// The Russian word after an age of 15 to 90 years.
std::string_view AgeWord(int age);

// The word after the age number in a language: AgeWord in Russian, "year" in English.
std::string_view AgeText(Language language, int age);

// The address of the program's home page (a build setting).
std::string_view HomePageAddress();

// Texts that no language switch touches.
struct FixedTexts {
    std::string_view windowCaption;
    std::string_view versionPanel; // first status panel
    std::string_view aboutMenu;
    std::string_view versionItem;
    std::string_view thanksItem;
    std::string_view warningItem;
    std::string_view languageMenu;
    std::string_view russianItem;
    std::string_view englishItem;
    std::string_view versionMessage;
    std::string_view thanksMessage;
    std::string_view warningMessage;
};

const FixedTexts& OneFormTexts();

// Every text of the table, in the order of the fields: the window, its menus and its message
// boxes draw them all.
std::vector<std::string_view> DrawnTexts(const FixedTexts& texts);
