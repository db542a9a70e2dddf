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
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(all, face);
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
    if (filled <= 0)
        return;
    // The blocks of a full bar are drawn once; each position copies as much of them as it fills.
    const QColor colour = palette().color(QPalette::Highlight);
    if (blocks_.size() != inner.size() || blockColours_ != std::pair{colour, face}) {
        blocks_ = QImage(inner.size(), QImage::Format_RGB32);
        blocks_.fill(face);
        QPainter blockPainter(&blocks_);
        for (int x = 0; x < inner.width(); x += blockWidth + blockGap)
            blockPainter.fillRect(x, 0, blockWidth, inner.height(), colour);
        blockColours_ = {colour, face};
    }
    painter.drawImage(inner.topLeft(), blocks_, QRect(0, 0, filled, inner.height()));
    // A fill that would end in a gap ends on a block instead, so that the full bar is full.
    const int intoBlock = (filled - 1) % (blockWidth + blockGap) + 1;
    if (intoBlock > blockWidth)
        painter.fillRect(inner.left() + filled - (intoBlock - blockWidth), inner.top(),
                         intoBlock - blockWidth, inner.height(), colour);
}
