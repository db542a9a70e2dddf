// SPDX-License-Identifier: MIT
// The window manager's frame around a top-level window. On X11 the window manager adds it only
// after the window shows, and Qt learns of it with the next move or activation; whatever places
// a window by its frame has to place it once more then.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

// The frame around a top-level window, as margins; none until the window manager has added a
// frame that encloses the window.
QMargins FrameMargins(const QWidget* window);

// Where the client area at `client` goes, by the least move along each axis, for it and its
// frame to fit inside `area`. A framed window longer than the area keeps its leading edge, with
// the title bar and the menu, on it.
QPoint KeptInside(const QRect& client, const QMargins& frame, const QRect& area);

// Calls `arrived` once, when the window's frame is first known after the window has shown.
void WhenFrameArrives(QWidget* window, std::function<void()> arrived);
