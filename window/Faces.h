// SPDX-License-Identifier: MIT
// The faces the window was designed with, each followed by look-alikes for systems without it,
// and fonts that ask only for the first family of such a list that this system has.
#pragma once

#include <QFont>
#include <QStringList>

// "Arial Unicode MS" and "MS Sans Serif", each followed by its look-alikes.
extern const QStringList ArialUnicodeFaces;
extern const QStringList MsSansSerifFaces;

// The first of the families that the font database has, alone; all of them where it has none,
// for the font matcher to choose from.
QStringList InstalledFaces(const QStringList& families);

// Every text the window and its boxes can show, in both languages, joined: the characters its
// faces must draw.
QString WindowTexts();

// A font of the first installed family of the list, in a pixel size.
QFont FaceOf(const QStringList& families, int pixels, bool bold = false);

// The font asking for the family it resolves to, so that a generic family such as "Sans Serif"
// is matched once rather than again for every script it draws; or, if that family lacks letters
// of the window's texts or the system lacks the family asked for, for the window's own face.
QFont ResolvedFace(const QFont& font);

// Narrows fontconfig to the fonts the window draws with (see NarrowFontsTo): its designed faces,
// the desktop's fonts for the menus and the message boxes as the application has them, and every
// character of WindowTexts. Before Qt's font database is first used. With MIRTAL2_ALL_FONTS set
// it leaves the fonts as they are. Says whether it narrowed them.
bool NarrowFontsToTheWindows();
