// SPDX-License-Identifier: MIT
// Fontconfig narrowed to the fonts the program draws with, the system's and the user's rules
// kept. Qt's fontconfig database lists every font at its first use and sorts them all for a
// generic family (Qt 6.4.2 and 6.8.2: still present in 6.8.2). Gain: the start took 102.9 M
// instructions against 481.7 M with a desktop's 2,586 fonts, 92.4 M against 109.9 M with 151
// (Qt 6.4.2), 112.0 M against 123.3 M with 137 (Qt 6.8.2). MIRTAL2_ALL_FONTS turns it off. Remove
// when Qt lists fonts lazily.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// Narrows fontconfig's font set to the fonts Qt would draw the program's texts with from every
// font installed: for each list of designed faces, its first installed family in regular and
// bold (as the window chooses its faces); for each desktop font, its first installed family or
// else the first installed family the rules put in its place; in each family the fonts of the
// nearest weight, upright and of normal width, as Qt's font database chooses. It leaves the set
// as it is, and says so, where it cannot be sure: a list with no family installed, a desktop font
// whose family fontconfig would pass over for the language, or a chosen font that lacks one of the
// characters (so that some text would be drawn with a fallback font). The set is built again
// from the chosen files' folders, or, where those hold hundreds of fonts for each chosen file,
// from the files themselves if fontconfig reads them as their folders' caches have them. To be
// called before Qt's font database is first used; it changes no environment variable and writes
// no file.
bool NarrowFontsTo(const QList<QStringList>& designedFaces, const QList<QFont>& desktopFonts,
                   const QString& characters);

// Once NarrowFontsTo has narrowed the set, for a font of the same families, weight and style as
// one of its desktop fonts: the family Qt resolves it to among the fonts left, which Qt would
// otherwise find by sorting them (a generic family such as "Sans Serif"). Otherwise empty.
QString NarrowedFamily(const QFont& desktopFont);

// Whether every font of fontconfig's configuration, the application's fonts included, has every
// one of the characters but blanks and control characters (by fontconfig's record of the
// characters each font maps). It looks at every font: cheap once the set is narrowed.
bool EveryFontHas(const QString& characters);
