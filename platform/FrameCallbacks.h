// SPDX-License-Identifier: MIT
// Qt's Wayland windows kept exposed while the compositor is slow to say that a frame was shown.
#pragma once

// Before the first window is made: from then on a Wayland window that waits for the compositor's
// frame callback stays exposed, however long it waits. A timeout the user set stands.
void KeepWaylandWindowsExposed();
