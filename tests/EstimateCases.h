// SPDX-License-Identifier: MIT
// The table of known profiles and their grams, shared by the estimate's test builds.
#pragma once

#include "Estimate.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(DrinkingProfile)

// Adds the columns "profile" and "grams" and one row per known case.
void addEstimateCases();
