// SPDX-License-Identifier: MIT
// How wide the X11 window manager's frame around a window is, as the manager itself says in the
// window's property _NET_FRAME_EXTENTS, and a call whenever that changes. Qt's own idea of the
// frame can be taken while the manager is still building it (then it is nonsense, such as
// negative widths) and is not read again until the window next moves.
#pragma once

#include <QMargins>
#include <QObject>

#include <functional>

class QWidget;

class FrameExtents : public QObject {
public:
    // Calls changed with the new extents, the first time from the constructor if they are
    // already set. Does nothing but on X11.
    FrameExtents(QWidget* window, std::function<void(const QMargins&)> changed);
    ~FrameExtents() override;

    // Whether the window manager has said how wide its frame is.
    bool known() const { return known_; }
    QMargins margins() const { return margins_; }

private:
    class Filter;
    friend class Filter;
    void read();

    Filter* filter_ = nullptr;
    std::function<void(const QMargins&)> changed_;
    bool known_ = false;
    QMargins margins_;
};
