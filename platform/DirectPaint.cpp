// SPDX-License-Identifier: MIT
#include "DirectPaint.h"

#include <QBackingStore>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <cmath>

void PaintNow(QWidget* widget, const QRegion& region,
              const std::function<void(QPainter&, const QRect&)>& draw) {
    QWidget* top = widget->window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!widget->isVisible() || !handle || !handle->isExposed() || !store ||
        store->size() != top->size()) {
        widget->update(region);
        return;
    }
    QRegion painted = region;
    const qreal ratio = widget->devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        // At a fractional scale a screen pixel can straddle two columns; one more column on each
        // side takes in every pixel whose look may change.
        painted = QRegion();
        for (const QRect& columns : region)
            painted += columns.adjusted(-1, 0, 1, 0);
        painted &= widget->rect();
    }
    const QPoint offset = widget->mapTo(top, QPoint());
    const QRegion inWindow = painted.translated(offset);
    store->beginPaint(inWindow);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        painter.translate(offset);
        // A rectangle at a time: the raster engine clips to a rectangle far faster than to a
        // region of several.
        for (const QRect& part : painted) {
            painter.setClipRect(part);
            draw(painter, part);
        }
    }
    store->endPaint();
    store->flush(inWindow, handle);
}
