// SPDX-License-Identifier: MIT
// Tells the repeats of a held key from new presses of it, for the keys the window acts on when
// they go down (Return and keypad Enter). Qt's xcb keyboard marks a repeat only when its release
// and the next press are both queued already (Qt 6.4.2 and 6.8.2: still present in 6.8.2):
// without this a held Return ran the sweep twice in 1 of 10 loaded runs on 6.8.2, with it once in
// every run. Remove when Qt's xcb tells a repeat from a press however its queue is split.
#pragma once

#include <QObject>

class QKeyEvent;

class KeyRepeat : public QObject {
public:
    // On X11 also asks the server to send the repeats of a held key as presses alone (XKB's
    // detectable auto-repeat): Qt flags a repeat's release and press only when both are already in
    // its queue, so on a busy machine a repeat would reach the window as a release and a new press.
    explicit KeyRepeat(QObject* parent = nullptr);

    // Whether this press repeats a press of the same key that has not been released since. Ask
    // once for each press the window acts on.
    bool isRepeat(const QKeyEvent& press);

    // Whether the X server sends this program the repeats of a held key as presses alone.
    static bool detectableAutoRepeat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int held_ = 0;
};
