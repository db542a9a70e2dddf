// SPDX-License-Identifier: MIT
// Fontconfig narrowed to the fonts the program draws with, the system's and the user's rules
// kept. Qt's fontconfig database lists every font at its first use and sorts them all for a
// generic family (Qt 6.4.2 and 6.8.2: still present in 6.8.2). Gain: the start took 103.5 M
// instructions against 481.8 M with a desktop's 2,591 fonts (Qt 6.4.2), 154.7 M against 245.7 M
// with 1,925 (Qt 6.8.2). MIRTAL2_ALL_FONTS turns it off. Remove when Qt lists fonts lazily.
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
