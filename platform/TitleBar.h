// SPDX-License-Identifier: MIT
// The title bar Qt draws itself on Wayland, sent again when the window's activation changes.
#pragma once

class QWidget;

// From now on, each time the window is activated or deactivated on Wayland under a Qt from 6.8
// on, Qt's own title bar is drawn again and sent with the window's next frame.
void SendTitleBarOnActivation(QWidget* window);
