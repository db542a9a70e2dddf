// SPDX-License-Identifier: MIT
// The window framed by the desktop itself on Wayland compositors that leave the frame to the
// client (GNOME's mutter, weston): there the program runs as an X11 client of the desktop's
// Xwayland, whose frame honours a window of one size and whose boxes keep the keyboard.
#pragma once

// Before the application is made: where Qt would open its windows on Wayland (no platform
// chosen with QT_QPA_PLATFORM), an X server is set (DISPLAY) and the compositor offers no
// server-side decoration (xdg-decoration), Qt is told to connect to the X server, and to the
// compositor only if that fails. Returns whether it did so; then UnchooseX11 clears the choice
// once the application exists, so that nothing the program starts inherits it.
bool ChooseX11WhereTheCompositorDrawsNoFrame();
void UnchooseX11();
