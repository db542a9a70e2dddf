// SPDX-License-Identifier: MIT
// What the program asks of its surroundings before the application exists: no session bus
// started only for it, and one plain line instead of Qt's abort when no display can be opened.
#pragma once

#include <QApplication>

#include <memory>

// Where no session bus address is set, names the user's own bus (the one libdbus would look for
// first) so that libdbus never autolaunches a bus that outlives the program. With no bus running
// there the program does without one.
void UseOnlyARunningSessionBus();

// While it exists, Qt's failure to open any display (no display, a dead one, a missing platform
// plugin) ends the program with status 1 and one line on standard error that says what is
// missing. What Qt and the libraries below it print meanwhile is held back and, if the start
// succeeds, passed on when it ends.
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
