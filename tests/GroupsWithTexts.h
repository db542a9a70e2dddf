// SPDX-License-Identifier: MIT
// The window's radio groups, each with its entry in one language's table of texts. The pairing
// is written out here rather than taken from the window, so that the tests check the window's.
#pragma once

#include "InterfaceTexts.h"
#include "RadioGroup.h"
#include "Unit1.h"

#include <array>
#include <utility>

inline std::array<std::pair<RadioGroup*, const GroupTexts*>, 10>
GroupsWithTexts(const TMirtal2& window, const LanguageTexts& texts) {
    return {{
        {window.RadioGroup3, &texts.beer},
        {window.RadioGroup5, &texts.sex},
        {window.RadioGroup7, &texts.hangover},
        {window.RadioGroup2, &texts.effect},
        {window.RadioGroup4, &texts.snack},
        {window.RadioGroup6, &texts.level},
        {window.RadioGroup1, &texts.smoking},
        {window.RadioGroup9, &texts.timeSpan},
        {window.RadioGroup8, &texts.place},
        {window.RadioGroup10, &texts.dancing},
    }};
}
