// SPDX-License-Identifier: MIT
// The window manager's frame around a top-level window. On X11 the window manager adds it only
// after the window shows and says how wide it is in a property of the window, which Qt reads only
// with the next move (6.4.2 and 6.8.2: still present in 6.8.2); whatever places a window by its
// frame has to place it once more then. Gain: the title bar stays on a small screen (19 px above it
// without), boxes centred under KWin. Remove when Qt gives the frame before the first show.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

class QWidget;

// The frame around a top-level window, as margins; none until the window manager has added a
// frame that encloses the window. On X11 the window manager's own word (_NET_FRAME_EXTENTS) where
// it gives one.
QMargins FrameMargins(const QWidget* window);

// The frame as margins from the four numbers of X11's _NET_FRAME_EXTENTS, which come as left,
// right, top and bottom.
QMargins MarginsFromFrameExtents(const std::array<quint32, 4>& extents);

// Where the client area at `client` goes, by the least move along each axis, for it and its
// frame to fit inside `area`. A framed window longer than the area keeps its leading edge, with
// the title bar and the menu, on it.
QPoint KeptInside(const QRect& client, const QMargins& frame, const QRect& area);

// Calls `arrived` once, when the window's frame is first known after the window has shown: with
// a move, an activation or, on X11, the window manager's word on it.
void WhenFrameArrives(QWidget* window, std::function<void()> arrived);
