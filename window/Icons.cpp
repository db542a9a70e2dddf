// SPDX-License-Identifier: MIT
#include "Icons.h"

#include "LazyFrames.h"

#include <QString>

namespace {

// The frames :/resources/icons/NAME-SIZE.png.
QIcon FramesOf(const char* name) {
    QList<std::pair<QString, int>> frames;
    // Each side fills both the path and its paired number, so "window" with 16 gives
    // ":/resources/icons/window-16.png" and 16.
    for (const int side : {16, 32, 48, 256})
        frames.append(
            {QStringLiteral(":/resources/icons/%1-%2.png").arg(QLatin1String(name)).arg(side),
             side});
    return IconOfFrames(frames);
}

} // namespace

QIcon WindowIcon() {
    return FramesOf("window");
}

QIcon ApplicationIcon() {
    // The name is the files' prefix, from mainicon-16.png up to mainicon-256.png.
    return FramesOf("mainicon");
}
