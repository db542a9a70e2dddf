// SPDX-License-Identifier: MIT
// How the program starts: an application that sees none of the command line, titled after the
// executable and with the program's icon. The entry and the
// start-up benchmark both start this way.
#pragma once

#include <QApplication>

#include <memory>

std::unique_ptr<QApplication> StartApplication(int argc, char* argv[]);

// The application's title, derived from the executable's file name: the name without its
// directory and without everything from the first "." on, every letter after the first in
// lower case ("C:\APPS\CALC.EXE" gives "Calc").
QString ApplicationTitle(const QString& executablePath);
