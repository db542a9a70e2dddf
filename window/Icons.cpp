// SPDX-License-Identifier: MIT
#include "Icons.h"

#include <QString>

namespace {

// The frames :/resources/icons/NAME-SIZE.png, each given with its size: Qt 6.8 reads a frame
// when it is first drawn, Qt 6.4 reads them all here.
QIcon FramesOf(const char* name) {
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/resources/icons/%1-%2.png").arg(QLatin1String(name)).arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

QIcon WindowIcon() {
    return FramesOf("window");
}

QIcon ApplicationIcon() {
    return FramesOf("mainicon");
}
