// SPDX-License-Identifier: MIT
// The application's title, derived from the executable's file name: the name without its
// directory and without everything from the first "." on, every letter after the first in
// lower case ("C:\APPS\CALC.EXE" gives "Calc").
#pragma once

#include <QString>

QString ApplicationTitle(const QString& executablePath);
