// SPDX-License-Identifier: MIT
// One plain line, after Qt's own, instead of Qt's abort when no display can be opened. Qt ends a
// failed platform start with qFatal: status 134 and a core file (Qt 6.4.2 and 6.8.2: still
// present in 6.8.2). With this, Qt's lines as they are, one line that says what is missing, and
// status 1. Remove when Qt reports a failed platform start without aborting.
#pragma once

#include <QApplication>

#include <memory>

// While it exists, Qt's failure to open any display (no display, a dead one, a missing platform
// plugin), which Qt ends with qFatal and an abort, ends the program with status 1 and, after what
// Qt said, one line on standard error that says what is missing. Every message of Qt's goes on at
// once, as it would without it.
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

// What is missing when no platform plugin could open a display, in a few words, from the
// platforms the environment asks for and the platform plugins installed where Qt looks for them.
QString DisplayFailureLine();
