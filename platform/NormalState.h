// SPDX-License-Identifier: MIT
// Keeps a window of one size out of the maximised and full-screen states, whoever asks for them:
// the program, the window manager, the compositor or the title bar Qt draws itself on Wayland.
// Qt 6.4.2's Wayland decoration (where it was measured) offers maximise on a window of one size
// and acknowledges the maximised configure at that size, and weston ends the client. Gain: no
// end at the button. Remove when Qt leaves the button out and answers at the configured size.
#pragma once

class QWidget;

// From now on, for every native window the widget is shown in.
void KeepNormalState(QWidget* window);
