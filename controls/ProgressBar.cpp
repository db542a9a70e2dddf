// SPDX-License-Identifier: MIT
#include "ProgressBar.h"

#include <QPainter>

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int ProgressBar::filledWidth() const {
    const int inner = qMax(width() - 4, 0);
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0)
        return value() >= maximum() ? inner : 0;
    return int(qint64(inner) * (qint64(value()) - minimum()) / span);
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, palette().color(QPalette::Button));
    // One pixel of shadow above and to the left, one of light below and to the right.
    const int right = all.right(), bottom = all.bottom();
    painter.fillRect(0, 0, width(), 1, palette().color(QPalette::Dark));
    painter.fillRect(0, 0, 1, height(), palette().color(QPalette::Dark));
    painter.fillRect(0, bottom, width(), 1, palette().color(QPalette::Light));
    painter.fillRect(right, 0, 1, height(), palette().color(QPalette::Light));

    const QRect inner = all.adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return;
    const int filled = filledWidth();
    const int block = qMax(inner.height() * 2 / 3, 2);
    const int gap = 2;
    const QColor colour = palette().color(QPalette::Highlight);
    for (int x = 0; x < filled; x += block + gap) {
        // A fill that would end in a gap ends on a block instead, so that the full bar is full.
        int end = x + block;
        if (filled - end <= gap)
            end = filled;
        painter.fillRect(inner.left() + x, inner.top(), end - x, inner.height(), colour);
    }
}
