// SPDX-License-Identifier: MIT
// Buttons, group captions and menu items treat '&' as a mnemonic marker; these keep a text plain.
#pragma once

#include <QString>

inline QString EscapeMnemonics(QString text) {
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}
inline QString UnescapeMnemonics(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
