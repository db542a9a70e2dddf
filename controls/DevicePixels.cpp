// SPDX-License-Identifier: MIT
#include "DevicePixels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

// Maps the rectangle to device space, rounds its edges there and gives the painter the result
// mapped back, since the painter applies its transform again; an outline is four such fills.
void FillOnDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty())
        return;
    const QTransform& toDevice = painter.deviceTransform();
    // Rotation or shear can turn the edges off the pixel grid, leaving nothing to round.
    if (toDevice.type() > QTransform::TxScale) {
        painter.fillRect(rect, colour);
        return;
    }
    const QRectF device = toDevice.mapRect(QRectF(rect));
    const qreal left = std::round(device.left());
    const qreal top = std::round(device.top());
    // At a scale of 1.5, x from 1 to 2 maps to 1.5 to 3 and rounds to 2 to 3; at 0.25, x from 0 to
    // 1 would round to zero width and is widened to one.
    const qreal right = qMax(std::round(device.right()), left + 1);
    const qreal bottom = qMax(std::round(device.bottom()), top + 1);
    const QRectF snapped(QPointF(left, top), QPointF(right, bottom));
    painter.fillRect(toDevice.inverted().mapRect(snapped), colour);
}

void OutlineOnDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty())
        return;
    FillOnDevicePixels(painter, QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    FillOnDevicePixels(painter, QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    FillOnDevicePixels(painter, QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    FillOnDevicePixels(painter, QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}
