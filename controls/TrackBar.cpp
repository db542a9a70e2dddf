// SPDX-License-Identifier: MIT
#include "TrackBar.h"

#include "DevicePixels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

// Draws the slider and handles its mouse input over one mapping between values and pixels:
// painting, hit testing and dragging rest on xForValue, and valueForX turns a drag back into a
// value. A left press starts either a drag, marked by dragging_, or a paging run, marked by a
// pageAction_ other than SliderNoAction. A run is driven by pageRepeat_ and ends when the thumb
// reaches pointerX_, the button is released or the widget is hidden.
TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setSingleStep(1);
    setPageStep(2);
    setFocusPolicy(Qt::StrongFocus);
}

QSize TrackBar::sizeHint() const {
    // 13 rows: the thumb takes rows 0 to 9, row 10 stays free, and the ticks take rows 11 and 12.
    return {100, thumbLength + 3};
}
QSize TrackBar::minimumSizeHint() const {
    return {thumbWidth * 3, thumbLength};
}

int TrackBar::channelLeft() const {
    // The thumb is centred on its value's x, so half its width must fit here: with the centre at 5
    // it covers 2 to 8.
    return thumbWidth / 2 + 2;
}
int TrackBar::channelRight() const {
    // Below a width of 11 the channel shrinks to length 0, never a negative one; valueForX then
    // returns the minimum.
    return qMax(width() - thumbWidth / 2 - 3, channelLeft());
}

int TrackBar::xForValue(int value) const {
    const int span = maximum() - minimum();
    if (span <= 0)
        return channelLeft();
    // The product is taken in 64 bits, since a wide range times the channel's length can exceed an
    // int.
    const qint64 offset = qint64(value - minimum()) * (channelRight() - channelLeft());
    // Half the span rounds to the nearest pixel. At width 100 and range 15 to 90, value 20 gives
    // (5 * 89 + 37) / 75 = 6, so x = 11.
    return channelLeft() + int((offset + span / 2) / span);
}

int TrackBar::valueForX(int x) const {
    const int length = channelRight() - channelLeft();
    if (length <= 0)
        return minimum();
    const int clamped = qBound(channelLeft(), x, channelRight()) - channelLeft();
    const int span = maximum() - minimum();
    // The inverse of xForValue, also to nearest: x = 11 gives (6 * 75 + 44) / 89 = 5, so value 20
    // again. With fewer pixels than values, neighbouring values share a pixel and some cannot be
    // dragged to.
    return minimum() + int((qint64(clamped) * span + length / 2) / length);
}

QRect TrackBar::thumbRect() const {
    // sliderPosition(), not value(): with tracking off, value() stays behind until a drag ends.
    return {xForValue(sliderPosition()) - thumbWidth / 2, 0, thumbWidth, thumbLength};
}

void TrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const int left = channelLeft();
    const int right = channelRight();

    // The channel: a sunken groove three pixels high.
    const int channelTop = 3;
    // A QRect made from two points includes both, so equal y values give a row one pixel high that
    // reaches to.
    const auto row = [&](int from, int to, int y, QPalette::ColorRole role) {
        FillOnDevicePixels(painter, QRect(QPoint(from, y), QPoint(to, y)), pal.color(role));
    };
    row(left - 2, right + 2, channelTop, QPalette::Dark);
    row(left - 1, right + 1, channelTop + 1, QPalette::Shadow);
    row(left - 2, right + 2, channelTop + 2, QPalette::Light);

    // One tick for every value, below the thumb's point; the two ends are longer.
    const int tickTop = thumbLength + 1;
    // A tick interval of 0, QSlider's default, would never advance the loop, hence the floor of 1.
    for (int value = minimum(); value <= maximum(); value += qMax(tickInterval(), 1)) {
        const int x = xForValue(value);
        const bool end = value == minimum() || value == maximum();
        const int tickBottom = qMin(tickTop + (end ? 2 : 1), height() - 1);
        FillOnDevicePixels(painter, QRect(QPoint(x, tickTop), QPoint(x, tickBottom)),
                           pal.color(QPalette::WindowText));
    }

    // The thumb: a box that ends in a point towards the ticks.
    const QRect thumb = thumbRect();
    // The sides end at row 6 and the tip lies at row 9, three rows down and three columns in, so
    // the slopes run at 45 degrees.
    const int pointTop = thumb.top() + thumbLength - thumbWidth / 2 - 1;
    const QPolygon outline({
        QPoint(thumb.left(), thumb.top()),
        QPoint(thumb.right(), thumb.top()),
        QPoint(thumb.right(), pointTop),
        QPoint(thumb.center().x(), thumb.bottom()),
        QPoint(thumb.left(), pointTop),
    });
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(isSliderDown() ? pal.color(QPalette::Midlight) : pal.color(QPalette::Button));
    painter.setPen(isEnabled() ? pal.color(QPalette::Shadow) : pal.color(QPalette::Dark));
    painter.drawPolygon(outline);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(thumb.left() + 1, thumb.top() + 1, thumb.right() - 1, thumb.top() + 1);
    painter.drawLine(thumb.left() + 1, thumb.top() + 1, thumb.left() + 1, pointTop);

    if (hasFocus()) {
        painter.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height; the adjustment
        // keeps the right and bottom edges inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TrackBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int x = qRound(event->position().x());
    const QRect thumb = thumbRect();
    // The thumb's own centre stands in for the pointer's y, so a press at any height counts, even
    // on the ticks. One extra pixel on each side makes the thumb easier to grab.
    if (thumb.adjusted(-1, 0, 1, 0).contains(x, thumb.center().y())) {
        stopPaging();
        dragging_ = true;
        // Keeps the grabbed spot under the pointer: with the centre at 11 and a press at 13, the
        // offset is 2, and a move to 13 still asks for x = 11.
        dragOffset_ = x - xForValue(sliderPosition());
        setSliderDown(true);
    } else {
        pointerX_ = x;
        pageAction_ = x < thumb.left() ? SliderPageStepSub : SliderPageStepAdd;
        triggerAction(pageAction_);
        if (reachedPointer())
            stopPaging();
        else
            pageRepeat_.start(pageRepeatDelay, this);
    }
    event->accept();
}

void TrackBar::mouseMoveEvent(QMouseEvent* event) {
    // While paging, a move only shifts the target; the timer does the stepping. The direction
    // stays that of the press, so moving back past the thumb ends the run instead of reversing it.
    if (pageAction_ != SliderNoAction) {
        pointerX_ = qRound(event->position().x());
        event->accept();
        return;
    }
    if (!dragging_) {
        event->ignore();
        return;
    }
    setSliderPosition(valueForX(qRound(event->position().x()) - dragOffset_));
    event->accept();
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        stopPaging();
        if (dragging_) {
            dragging_ = false;
            setSliderDown(false);
        }
    }
    event->accept();
}

void TrackBar::timerEvent(QTimerEvent* event) {
    // QAbstractSlider runs a repeat timer of its own, so other ids go to the base class.
    if (event->timerId() != pageRepeat_.timerId()) {
        QSlider::timerEvent(event);
        return;
    }
    // The pointer may have moved onto the thumb since the last page; another step would overshoot
    // it.
    if (reachedPointer()) {
        stopPaging();
        return;
    }
    triggerAction(pageAction_);
    if (reachedPointer())
        stopPaging();
    else
        pageRepeat_.start(pageRepeatInterval, this);
}

void TrackBar::hideEvent(QHideEvent* event) {
    // Without this the timer would go on changing the value of a hidden slider.
    stopPaging();
    QSlider::hideEvent(event);
}

bool TrackBar::reachedPointer() const {
    const QRect thumb = thumbRect();
    // The range's end counts as reached, because a pointer beyond it can never be covered by the
    // thumb and the timer would not stop.
    if (pageAction_ == SliderPageStepAdd)
        return pointerX_ <= thumb.right() || sliderPosition() >= maximum();
    return pointerX_ >= thumb.left() || sliderPosition() <= minimum();
}

void TrackBar::stopPaging() {
    pageRepeat_.stop();
    pageAction_ = SliderNoAction;
}
