// SPDX-License-Identifier: MIT
// Fontconfig narrowed to the fonts the program draws with, so that starting does not cost more
// on a system with thousands of fonts: Qt's font database lists, matches and sorts only those.
// The system's and the user's font rules stay as they are.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// Narrows the font set of fontconfig's current configuration to the files of the fonts that
// would draw the program's texts with every font installed: for each list of designed faces,
// every font of its first family that is installed (as InstalledFaces chooses it); for each
// desktop font, every font of the family fontconfig substitutes for it. Where a list has no
// family installed, a desktop font cannot be resolved that way, or one of these fonts lacks one
// of the characters (so that some text would be drawn with a fallback font), it leaves the
// configuration as it is. Says whether it narrowed it. To be called before Qt's font database
// is first used; it changes no environment variable and writes no file.
bool NarrowFontsTo(const QList<QStringList>& designedFaces, const QList<QFont>& desktopFonts,
                   const QString& characters);

// NarrowFontsTo for the window: its designed faces, the desktop's fonts for the menus and the
// message boxes as the application has them, and every character of the program's texts.
bool NarrowFontsToTheWindows();
