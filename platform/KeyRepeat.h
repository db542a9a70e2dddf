// SPDX-License-Identifier: MIT
// Tells the repeats of a held key from new presses of it, for the keys the window acts on when
// they go down (Return and keypad Enter), however the platform's queue splits the repeats.
// Works around Qt's xcb keyboard (QXcbKeyboard), which marks a repeat only when the repeat's
// release and the press after it are both in its queue already: still present in 6.8.2, where
// without this a held Return ran the sweep twice in 1 of 10 runs on a loaded machine.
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
