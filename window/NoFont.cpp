// SPDX-License-Identifier: MIT
#include "NoFont.h"

#include <QFontInfo>
#include <QGuiApplication>

namespace {

#ifdef MIRTAL2_DEBIAN_PACKAGE_HINTS
const char* const fontHint = "install one, such as the Debian package fonts-dejavu-core";
#else
const char* const fontHint = "install one from the system's font packages";
#endif

} // namespace

void SayWhenNoFontIsInstalled() {
    // Qt says nothing when fontconfig lists no font: it matches the application's font to no
    // face at all and draws every letter as an empty box.
    if (QFontInfo(QGuiApplication::font()).family().isEmpty())
        qWarning("The window's texts show as empty boxes: no font is installed; %s.", fontHint);
}
