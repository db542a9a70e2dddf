// SPDX-License-Identifier: MIT
// Keeps a window of one size out of the maximised and full-screen states, whoever asks for them:
// the program, the window manager, the compositor or the title bar Qt draws itself on Wayland.
#pragma once

class QWidget;

// From now on, for every native window the widget is shown in.
void KeepNormalState(QWidget* window);
