// SPDX-License-Identifier: MIT
#include "Bevel.h"

#include <QPainter>

Bevel::Bevel(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int right = width() - 1;
    const int bottom = height() - 1;
    if (shape_ == Shape::TopLine) {
        painter.setPen(shadow);
        painter.drawLine(0, 0, right, 0);
        painter.setPen(light);
        painter.drawLine(0, 1, right, 1);
        return;
    }
    // The shadow frame and, one pixel down and right, the light one: an etched groove.
    painter.setPen(shadow);
    painter.drawRect(0, 0, right - 1, bottom - 1);
    painter.setPen(light);
    painter.drawRect(1, 1, right - 1, bottom - 1);
}
