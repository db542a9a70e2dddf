// SPDX-License-Identifier: MIT
// An icon of frames stored as image files, each read only when it is first drawn. Qt 6.4's
// QIcon::addFile reads and decodes every frame it is given at once: 13 M instructions of the
// start for the window's and the application's icons, the two 256-pixel frames most of it, where
// a window may draw none of them. Qt 6.8.2 reads a frame only when it is drawn.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <utility>

// The icon of square frames, each file given with its side in pixels. Where the Qt the program
// runs with reads frames as it is given them, one that reads each frame only when it is first
// asked for and then gives what Qt's own icon of the frames gives; elsewhere Qt's own icon.
QIcon IconOfFrames(const QList<std::pair<QString, int>>& frames);

// Whether IconOfFrames makes an icon of its own for the Qt the program runs with.
bool FramesReadByTheProgram();
