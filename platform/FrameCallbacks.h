// SPDX-License-Identifier: MIT
// Qt's Wayland windows kept exposed while the compositor is slow to say that a frame was shown.
// Qt takes a window whose frame callback is 100 ms late for hidden, and a resize it applies then
// sends no window geometry (Qt 6.4.2 and 6.8.2: still present in 6.8.2). Gain: under load the
// message box kept its maximised geometry in 1 of 60 runs without, 0 of 140 with (6.4.2); with a
// 1 ms timeout 6 of 6 maximise runs fail on 6.8.2. Remove when Qt sends the geometry of a
// configure it applies while the window is not exposed.
#pragma once

// Before the first window is made: from then on a Wayland window that waits for the compositor's
// frame callback stays exposed, however long it waits. A timeout the user set stands.
void KeepWaylandWindowsExposed();
