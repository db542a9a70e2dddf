// SPDX-License-Identifier: MIT
#include "Bevel.h"

#include "DevicePixels.h"

#include <QPainter>

Bevel::Bevel(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    if (shape_ == Shape::TopLine) {
        FillOnDevicePixels(painter, QRect(0, 0, width(), 1), shadow);
        FillOnDevicePixels(painter, QRect(0, 1, width(), 1), light);
        return;
    }
    // The shadow frame and, one pixel down and right, the light one: an etched groove.
    const QRect frame(0, 0, width() - 1, height() - 1);
    OutlineOnDevicePixels(painter, frame, shadow);
    OutlineOnDevicePixels(painter, frame.translated(1, 1), light);
}
