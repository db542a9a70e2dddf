// SPDX-License-Identifier: MIT
// Painting part of a widget at once without painting the rest of its window. Qt's repaint()
// paints, with the part asked for, every widget of the window that waits to be painted, and
// sends it all to the screen; even QWidget::render() costs a paint event's whole round.
#pragma once

#include <functional>

class QPaintDevice;
class QPoint;
class QRect;
class QRegion;
class QWidget;

// Draws one rectangle of a widget, given in the widget's coordinates, into its window's paint
// device, where the widget's top-left corner lies at the offset (in device-independent pixels).
// It must draw every pixel of the rectangle and nothing outside it.
using DrawPart = std::function<void(QPaintDevice& device, QPoint offset, const QRect& part)>;

// Draws the region of the widget, a rectangle at a time, straight into its window's backing
// store, and sends just that region to the screen. No paint event is sent, and other widgets'
// pending paints stay pending until the event loop handles them. Where the window cannot take it
// now (hidden, not exposed, being resized), the region is marked for the widget's next paint
// event instead.
void PaintNow(QWidget* widget, const QRegion& region, const DrawPart& draw);
