// SPDX-License-Identifier: MIT
// What the window tells assistive technology beyond what Qt's widgets send of their own: a
// message to speak once, and a busy spell. Qt's AT-SPI bridge has no announcement before 6.8 and
// passes no busy state on (still so in 6.8.2). Gain: a screen reader hears each result once and
// each sweep as one busy spell, where it heard 101 values a sweep and no result. Remove the
// announcement once every supported Qt is 6.8 or later, the busy signal once Qt forwards it.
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
