// SPDX-License-Identifier: MIT
// How the program ends on Wayland, where Qt 6.4.2 (where it was measured) can hang for ever
// while it tears its connection down: its display waits for an event thread stuck in
// wl_display_read_events. The window is gone by then and there is nothing left to save. Gain:
// 0 hangs in 100 loaded runs, 7 without. Remove when the oldest supported Qt no longer hangs.
#pragma once

// Ends the process with the exit code at once when it runs on Wayland, after the sanitizers' leak
// check where they are built in; elsewhere it returns and the program ends as usual.
void EndAtOnceOnWayland(int exitCode);
