// SPDX-License-Identifier: MIT
// How the program ends on Wayland, where Qt 6.4 can hang for ever while it tears its connection
// down: the window is gone by then and there is nothing left to save.
#pragma once

// From now on, Qt's word that the connection to the compositor broke reaches standard error once:
// Qt's two reading threads can both find it broken and both say so before the process ends.
// Every other message goes on as before.
void SayOnceThatTheWaylandConnectionBroke();

// Ends the process with the exit code at once when it runs on Wayland, after the sanitizers' leak
// check where they are built in; elsewhere it returns and the program ends as usual.
void EndAtOnceOnWayland(int exitCode);
