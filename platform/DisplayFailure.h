// SPDX-License-Identifier: MIT
// One plain line instead of Qt's abort when no display can be opened.
#pragma once

#include <QApplication>

#include <memory>

// While it exists, Qt's failure to open any display (no display, a dead one, a missing platform
// plugin) ends the program with status 1 and one line on standard error that says what is
// missing. What Qt says meanwhile is held back and, if the start succeeds, passed on when it
// ends; standard error itself is left alone.
class DisplayFailureReport {
public:
    DisplayFailureReport();
    ~DisplayFailureReport();
    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;
};

template <typename Start> std::unique_ptr<QApplication> StartOrSayWhatIsMissing(Start start) {
    const DisplayFailureReport report;
    return start();
}

// What is missing when no platform plugin could open a display, in a few words, from the messages
// Qt gave while it tried and the environment it tried with.
QString DisplayFailureLine(const QStringList& qtMessages);
