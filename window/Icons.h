// SPDX-License-Identifier: MIT
// The window's and the application's icons, from their frames stored as PNG files.
#pragma once

#include <QIcon>

// The window's own icon, shown in its title bar.
QIcon WindowIcon();

// The application's icon, shown on the taskbar and beside the message boxes.
QIcon ApplicationIcon();
