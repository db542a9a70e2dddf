// SPDX-License-Identifier: MIT
// How the program ends on Wayland, where Qt can hang for ever while it tears its connection down:
// its display waits for an event thread stuck in wl_display_read_events (6.4.2 and 6.8.2: still
// present in 6.8.2). The window is gone by then and there is nothing left to save. Gain: 0 hangs
// in 100 loaded runs, 7 without (6.4.2); 1 of 30 without on 6.8.2. Remove when the oldest
// supported Qt no longer hangs.
#pragma once

// From now on, Qt's word that the connection to the compositor broke reaches standard error once:
// Qt's two reading threads can both find it broken and both say so before the process ends.
// Every other message goes on as before.
void SayOnceThatTheWaylandConnectionBroke();

// Ends the process with the exit code at once when it runs on Wayland, after the sanitizers' leak
// check where they are built in; elsewhere it returns and the program ends as usual.
void EndAtOnceOnWayland(int exitCode);
