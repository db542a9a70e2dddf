// SPDX-License-Identifier: MIT
// Fontconfig narrowed to the fonts the program draws with, so that starting does not cost more
// on a system with thousands of fonts: Qt's font database lists, matches and sorts only those.
// The system's and the user's font rules stay as they are. Qt's fontconfig database lists every
// font at its first use and sorts them all for a generic family: still so in Qt 6.8.2, so the
// program narrows with every Qt (MIRTAL2_ALL_FONTS, read in window/Faces, turns it off).
// Measured (docs/performance.md): with 2,591 fonts the start-up took 442.6 M instructions
// before and 103.6 M now, with 143 fonts 100.9 M and 92.4 M (the empty Qt window 52.8 M and
// 46.6 M); with Qt 6.8.2 and 1,925 fonts 245.7 M without and 154.7 M with (the empty window
// 71.5 M).
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// Narrows the font set of fontconfig's configuration to the files of the fonts that would draw
// the program's texts with every font installed: for each list of designed faces, the regular
// and the bold font of its first family that is installed (as the window chooses its faces); for
// each desktop font, the font of its weight of its family, or of the first installed family that
// fontconfig substitutes for one that no font has. Where a list has no family installed, a
// desktop font cannot be resolved that way, or one of these fonts lacks one of the characters
// (so that some text would be drawn with a fallback font), it leaves the set as it is. Says
// whether it narrowed it. The set is built again from the chosen files' folders, or, where those
// hold hundreds of fonts for each chosen file, from the files themselves (as application fonts)
// if fontconfig reads them back as their folders' caches have them. To be called before Qt's
// font database is first used; it changes no environment variable and writes no file. Fonts
// added later (application fonts) are left out.
bool NarrowFontsTo(const QList<QStringList>& designedFaces, const QList<QFont>& desktopFonts,
                   const QString& characters);

// Once NarrowFontsTo has narrowed the set, for a font of the same families and style as one of
// its desktop fonts: the family the font was narrowed to, as Qt's font database names it (the
// family Qt resolves the font to, now that no other font is left: a generic family such as
// "Sans Serif" costs Qt a sort of the fonts to resolve). Otherwise empty.
QString NarrowedFamily(const QFont& desktopFont);

// Whether every font of fontconfig's configuration, the application's fonts included, has every
// one of the characters but blanks and control characters (by fontconfig's record of the
// characters each font maps).
// It looks at every font: cheap once the set is narrowed.
bool EveryFontHas(const QString& characters);
