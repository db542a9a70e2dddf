// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The least move along one axis that brings [start, start + length) inside [low, high).
int fitted(int start, int length, int low, int high) {
    if (length >= high - low)
        return low;
    return std::clamp(start, low, high - length);
}

class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void()> arrived)
        : QObject(window), window_(window), arrived_(std::move(arrived)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || done_)
            return false;
        if (event->type() == QEvent::Show)
            shown_ = true;
        const bool mayKnow = event->type() == QEvent::Move ||
                             event->type() == QEvent::WindowActivate ||
                             event->type() == QEvent::WindowDeactivate;
        if (shown_ && mayKnow && !FrameMargins(window_).isNull()) {
            done_ = true;
            window_->removeEventFilter(this);
            arrived_();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> arrived_;
    bool shown_ = false;
    bool done_ = false;
};

} // namespace

QMargins FrameMargins(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // While KWin makes its frame, Qt can read the frame's first size, 1 by 1, which encloses
    // nothing: the frame is not known yet.
    if (!outer.contains(inner))
        return {};
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QPoint KeptInside(const QRect& client, const QMargins& frame, const QRect& area) {
    const QRect outer = client.marginsAdded(frame);
    const QPoint shift(
        fitted(outer.left(), outer.width(), area.left(), area.left() + area.width()) - outer.left(),
        fitted(outer.top(), outer.height(), area.top(), area.top() + area.height()) - outer.top());
    return client.topLeft() + shift;
}

void WhenFrameArrives(QWidget* window, std::function<void()> arrived) {
    new FrameWatch(window, std::move(arrived));
}
