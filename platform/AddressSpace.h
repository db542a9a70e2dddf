// SPDX-License-Identifier: MIT
// One line instead of a hang or a crash where the address space is too small for the window.
#pragma once

// Where the address space is limited (ulimit -v) to less than the window needs, ends the program
// with status 1 and one line that says how much it has and about how much it needs.
void EndIfTheAddressSpaceIsTooSmall();
