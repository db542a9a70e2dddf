// SPDX-License-Identifier: MIT
// Painting part of a widget at once without painting the rest of its window. Qt's repaint()
// paints, with the part asked for, every widget of the window that waits to be painted, and
// sends it all to the screen.
#pragma once

class QRegion;
class QWidget;

// Paints the region of the widget straight into its window's backing store and sends just that
// region to the screen. Other widgets' pending paints stay pending until the event loop handles
// them. Where the window cannot take it now (hidden, not exposed, being resized), the region is
// marked for the next paint instead.
void PaintNow(QWidget* widget, const QRegion& region);
