// SPDX-License-Identifier: MIT
#include "Button.h"

#include "DevicePixels.h"

#include <QStyleOptionButton>
#include <QStylePainter>

Button::Button(QWidget* parent) : QPushButton(parent) {}

// Just inside the frame: the design's word fills the button's height, and the classic place
// three pixels in would cross its capitals and ascenders.
QRect Button::focusCueRect() const {
    return rect().adjusted(2, 2, -3, -3);
}

void Button::paintEvent(QPaintEvent*) {
    // The button as QPushButton draws it, but never with the style's own focus cue: Qt 6.8's
    // Windows styles draw one inside the frame, across the design's word.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (!hasFocus())
        return;
    // Every other pixel of a one-pixel outline, in the text's colour.
    const QColor ink = palette().color(QPalette::ButtonText);
    const QRect cue = focusCueRect();
    for (int x = cue.left(); x <= cue.right(); x += 2) {
        FillOnDevicePixels(painter, QRect(x, cue.top(), 1, 1), ink);
        FillOnDevicePixels(painter, QRect(x, cue.bottom(), 1, 1), ink);
    }
    for (int y = cue.top(); y <= cue.bottom(); y += 2) {
        FillOnDevicePixels(painter, QRect(cue.left(), y, 1, 1), ink);
        FillOnDevicePixels(painter, QRect(cue.right(), y, 1, 1), ink);
    }
}
