// SPDX-License-Identifier: MIT
// The light colours every part of the program is drawn in. The window fixes the colours of its
// texts (navy, red, black), which read only on a light face, so the faces are fixed with them:
// a dark desktop theme leaves the window, its menus and its message boxes as they are.
#pragma once

#include <QPalette>

// Qt's own light palette, the one its Fusion style and its generic desktop theme use, with
// every role of every colour group set, so that no theme fills in one of its own.
QPalette LightPalette();
