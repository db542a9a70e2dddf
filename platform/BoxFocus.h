// SPDX-License-Identifier: MIT
// A modal box that keeps the keyboard on Wayland when the window it blocks is clicked.
#pragma once

class QWidget;

// While the box is shown modal, a window it blocks that takes the keyboard gives it back to the
// box: where Qt cannot tell the compositor that the box is modal (Qt before 6.8, which has no
// xdg-dialog), KWin gives the keyboard to the clicked main window, and Qt then ignores every key
// there. On Wayland only, and only with a Qt before 6.8 at run time.
void GiveTheKeyboardBackToTheBox(QWidget* box);
