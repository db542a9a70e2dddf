// SPDX-License-Identifier: MIT
// Whether a desktop font names a family that the system lacks, so that the font matcher drew it
// in a family of its own guess. Debian 12's Wine 8.0 loads none of its own fonts: the menus'
// Tahoma is missing, Qt asks for "MS Shell Dlg" and Wine's GDI answers with a serif, C059 (any
// Qt). Gain: the menus in the window's sans face. Remove when Wine loads its own fonts wherever
// the program runs under it.
#pragma once

#include <QFont>

// On the Windows platform, where a family names one face and no rule of the desktop resolves
// another to it: whether the font resolves to a family other than the one it asks for. Elsewhere
// false: fontconfig resolves a missing family, and generic ones such as "Sans Serif", by the
// desktop's own rules.
bool FamilyIsGuessed(const QFont& font);
