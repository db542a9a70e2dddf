// SPDX-License-Identifier: MIT
// No session bus started only for the program.
#pragma once

// Where no session bus address is set, names the user's own bus (the one libdbus would look for
// first) so that libdbus never autolaunches a bus that outlives the program. With no bus running
// there the program does without one.
void UseOnlyARunningSessionBus();
