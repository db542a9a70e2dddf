// SPDX-License-Identifier: MIT
// Painting part of a widget at once without painting the rest of its window. Qt's repaint()
// paints, with the part asked for, every widget of the window that waits to be painted, and
// sends it all to the screen, so the result line's new text would show from the sweep's second
// step (Qt 6.4.2 and 6.8.2: still present in 6.8.2; tst_sweep_paint fails with repaint()).
// Remove when Qt can repaint one widget without the rest of its window.
#pragma once

#include <functional>

class QPainter;
class QRect;
class QRegion;
class QWidget;

// Draws the region of the widget with draw, straight into its window's backing store, and sends
// just that region to the screen. draw is called for each rectangle of the region, with a
// painter in the widget's coordinates clipped to that rectangle; it must draw every pixel of the
// rectangle, as an opaque widget's paint event does, and may skip what lies outside it.
// No paint event is sent, and other widgets' pending paints stay pending until the event loop
// handles them. Where the window cannot take it now (hidden, not exposed, being resized), the
// region is marked for the widget's next paint event instead.
void PaintNow(QWidget* widget, const QRegion& region,
              const std::function<void(QPainter&, const QRect&)>& draw);
