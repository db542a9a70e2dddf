// SPDX-License-Identifier: MIT
// A horizontal slider drawn whole within a small height: a sunken channel, a thumb that points
// down at a row of ticks, one tick for every value. Keyboard and wheel work as on any QSlider;
// a click on the channel moves one page towards it, and holding the button down keeps paging
// until the thumb reaches the pointer; the thumb can be dragged.
#pragma once

#include <QBasicTimer>
#include <QSlider>

class TrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TrackBar(QWidget* parent = nullptr);

    // The thumb's extent across the channel, in pixels.
    static constexpr int thumbLength = 10;
    // The thumb's extent along the channel, in pixels.
    static constexpr int thumbWidth = 7;

    QRect thumbRect() const;
    int xForValue(int value) const;
    int valueForX(int x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How long a press on the channel waits before it pages again, and then between pages, in
    // milliseconds: those of QAbstractSlider's own repeat.
    static constexpr int pageRepeatDelay = 500;
    static constexpr int pageRepeatInterval = 50;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int channelLeft() const;
    int channelRight() const;
    // Whether the thumb has reached or passed the pointer in the direction it pages.
    bool reachedPointer() const;
    void stopPaging();

    int dragOffset_ = 0;
    bool dragging_ = false;

    QBasicTimer pageRepeat_;
    SliderAction pageAction_ = SliderNoAction;
    int pointerX_ = 0;
};
