// SPDX-License-Identifier: MIT
// Lines one pixel thick that stay visible at any scale: their edges are moved to whole device
// pixels, so each line covers at least one device pixel and two neighbouring lines never share
// one. At a scale of 1 they cover exactly the pixels a plain fill would.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Fills rect with its edges rounded to the nearest device pixels, never to nothing.
void FillOnDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour);

// The one-pixel outline of rect: its top and bottom rows and its left and right columns.
void OutlineOnDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour);
