// SPDX-License-Identifier: MIT
// An icon of frames stored as image files, read only when it is first drawn. Before 6.8
// QIcon::addFile reads and decodes every frame at once (6.4.2 measured; 6.8.2 reads a frame when
// it is drawn, and there the icon is Qt's own): 10.6 M instructions (10 %) of the start offscreen
// with Qt 6.4.2, the two 256-pixel frames most of it; on X11 the window's icon is drawn at its
// first show in every size. Remove when the oldest supported Qt reads frames when drawn.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <utility>

// The icon of square frames, each file given with its side in pixels. Where the Qt the program
// runs with reads frames as it is given them, one that makes Qt's own icon of the frames only
// when a pixmap or a size is first asked for; elsewhere Qt's own icon.
QIcon IconOfFrames(const QList<std::pair<QString, int>>& frames);

// Whether IconOfFrames makes an icon of its own for the Qt the program runs with.
bool FramesReadByTheProgram();
