// SPDX-License-Identifier: MIT
#include "ProgressBar.h"

#include "Announcements.h"
#include "DirectPaint.h"

#include <QPaintEvent>
#include <QPainter>

#include <optional>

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

bool ProgressBar::showsFill(int filled, int x) {
    if (x < 0 || x >= filled)
        return false;
    if (x % (blockWidth + blockGap) < blockWidth)
        return true;
    // A fill that would end in a gap ends on a block instead, so that the full bar is full.
    const int intoBlock = (filled - 1) % (blockWidth + blockGap) + 1;
    return intoBlock > blockWidth && x >= filled - (intoBlock - blockWidth);
}

QRegion ProgressBar::changedColumns(int filledBefore, int filledAfter) const {
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    QRegion changed;
    if (inner.isEmpty())
        return changed;
    // Only the gap that a fill ends in can change below the shorter fill.
    const int from = qMax(qMin(filledBefore, filledAfter) - blockGap, 0);
    const int to = qMin(qMax(filledBefore, filledAfter), inner.width());
    int runStart = -1;
    for (int x = from; x <= to; ++x) {
        const bool differs = x < to && showsFill(filledBefore, x) != showsFill(filledAfter, x);
        if (differs && runStart < 0)
            runStart = x;
        if (!differs && runStart >= 0) {
            changed += QRect(inner.left() + runStart, inner.top(), x - runStart, inner.height());
            runStart = -1;
        }
    }
    return changed;
}

void ProgressBar::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    ReportBusy(this, busy);
}

void ProgressBar::showPosition(int position) {
    std::optional<AccessibilityEventsHeldBack> quiet;
    if (busy_)
        quiet.emplace();
    if (!updatesEnabled()) {
        setValue(position);
        return;
    }
    const int before = filledWidth();
    // QProgressBar would repaint the whole bar, and with it every widget of the window that
    // waits to be painted; the changed columns are painted here instead.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setValue(position);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    const QRegion changed = changedColumns(before, filledWidth());
    if (!changed.isEmpty())
        PaintNow(this, changed,
                 [this](QPainter& painter, const QRect& part) { draw(painter, part); });
}

QString ProgressBar::text() const {
    return {};
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    draw(painter, event->rect());
}

void ProgressBar::draw(QPainter& painter, const QRect& part) {
    // Only what reaches into the part is drawn: a sweep's step paints a few columns of the
    // channel, and the blocks and frame of the rest of the bar would cost it more than all the
    // rest of its painting. The painter's clip keeps what lies around the part as it was.
    const auto fill = [&painter, &part](const QRect& area, const QColor& colour) {
        if (area.intersects(part))
            painter.fillRect(area, colour);
    };
    const QRect all = rect();
    fill(all, palette().color(QPalette::Button));
    // One pixel of shadow above and to the left, one of light below and to the right.
    fill(QRect(0, 0, width(), 1), palette().color(QPalette::Dark));
    fill(QRect(0, 0, 1, height()), palette().color(QPalette::Dark));
    fill(QRect(0, all.bottom(), width(), 1), palette().color(QPalette::Light));
    fill(QRect(all.right(), 0, 1, height()), palette().color(QPalette::Light));

    const QRect inner = all.adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return;
    const int filled = filledWidth();
    if (filled <= 0)
        return;
    // Each block is drawn where it lies in a full bar, so that at a fractional scale its edges
    // fall on the same screen pixels whatever the position; the blocks wholly left or right of
    // the part are not even looked at.
    const int period = blockWidth + blockGap;
    const QColor colour = palette().color(QPalette::Highlight);
    const int from = qMax(part.left() - inner.left(), 0) / period * period;
    const int to = qMin(filled, part.right() + 1 - inner.left());
    for (int x = from; x < to; x += period)
        fill(QRect(inner.left() + x, inner.top(), qMin(blockWidth, filled - x), inner.height()),
             colour);
    const int intoBlock = (filled - 1) % period + 1;
    if (intoBlock > blockWidth)
        fill(QRect(inner.left() + filled - (intoBlock - blockWidth), inner.top(),
                   intoBlock - blockWidth, inner.height()),
             colour);
}
