// SPDX-License-Identifier: MIT
// Keeps a window of one size out of the maximised and full-screen states, whoever asks for them:
// the program, the window manager, the compositor or the title bar Qt draws itself on Wayland.
// Qt's Wayland decoration offers maximise on a window of one size (6.4.2 and 6.8.2: still present
// in 6.8.2); before 6.8 Qt also acknowledges the maximised configure at that size and weston ends
// the client, so that part runs only under a Qt before 6.8 (read at run time). Gain: no end at
// the button (6.4.2), no window left maximised (6.8.2). Remove when Qt leaves the button out.
#pragma once

class QWidget;

// From now on, for every native window the widget is shown in.
void KeepNormalState(QWidget* window);
