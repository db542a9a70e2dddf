// SPDX-License-Identifier: MIT
// What the window tells assistive technology beyond what Qt's widgets send of their own: a
// message to speak once, and a busy spell, which Qt's AT-SPI bridge does not pass on.
#pragma once

#include <QAccessible>

class QString;
class QWidget;

// Has a screen reader speak the message once, politely (when it has finished what it is saying),
// as coming from the widget.
void Announce(QWidget* source, const QString& message);

// Tells assistive technology that the widget has become busy, or is no longer busy.
void ReportBusy(QWidget* source, bool busy);

// While one lives, Qt sends no accessibility event at all: for a spell whose every step would
// otherwise be reported, such as a progress bar's positions.
class AccessibilityEventsHeldBack {
public:
    AccessibilityEventsHeldBack();
    ~AccessibilityEventsHeldBack();
    AccessibilityEventsHeldBack(const AccessibilityEventsHeldBack&) = delete;
    AccessibilityEventsHeldBack& operator=(const AccessibilityEventsHeldBack&) = delete;

private:
    QAccessible::UpdateHandler previous_;
};
