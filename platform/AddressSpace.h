// SPDX-License-Identifier: MIT
// One line instead of a hang or a crash where the address space is too small for the window.
// Qt's D-Bus connection manager and X11 event thread do not check that their threads started, so
// under ulimit -v the start hangs for ever, aborts or crashes (Qt 6.4.2 and 6.8.2: still present
// in 6.8.2). With this: status 1 and one line, where Qt 6.4.2 hung at 90000 and 96000-102000 kB.
// Remove when those threads fail cleanly when they cannot start.
#pragma once

// Where the address space is limited (ulimit -v) to less than the window needs, ends the program
// with status 1 and one line that says how much it has and about how much it needs.
void EndIfTheAddressSpaceIsTooSmall();
