// SPDX-License-Identifier: MIT
// The end of the program on Wayland: Qt's connection to the compositor closed without hanging.
#pragma once

// Called once the event loop has ended, before the application is destroyed. On Wayland, lets
// Qt's threads that read from the compositor come to rest first; elsewhere it does nothing.
void SettleWaylandReaders();
