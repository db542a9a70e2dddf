// SPDX-License-Identifier: MIT
#include "GuessedFamily.h"

#include <QFontInfo>
#include <QGuiApplication>

bool FamilyIsGuessed(const QFont& font) {
    // The name is empty, so the answer false, until the application object exists.
    if (!QGuiApplication::platformName().startsWith(u"windows"))
        return false;
    // QFontInfo describes the font actually matched; names differing only in case count as equal.
    return QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0;
}
