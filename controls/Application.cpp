// SPDX-License-Identifier: MIT
#include "Application.h"

QString ApplicationTitle(const QString& executablePath) {
    qsizetype separator = executablePath.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    separator = qMax(separator, executablePath.lastIndexOf(u'\\'));
#endif
    QString name = executablePath.mid(separator + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    // A name such as ".profile" is cut to nothing, and front() below needs a character.
    if (name.isEmpty())
        return name;
    // A first letter outside the BMP takes two QChars, which must stay together.
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}
