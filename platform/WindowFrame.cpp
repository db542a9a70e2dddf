// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

#ifdef MIRTAL2_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace {

// The least move along one axis that brings [start, start + length) inside [low, high).
int fitted(int start, int length, int low, int high) {
    if (length >= high - low)
        return low;
    return std::clamp(start, low, high - length);
}

#ifdef MIRTAL2_X11
// What the X11 window manager itself says of its frame, in the window's property
// _NET_FRAME_EXTENTS. Qt's own figures, taken while the manager is still building the frame, can
// be passing ones (a frame one pixel wide, or none above the window), and Qt reads the property
// again only after the window next moves.
namespace x11 {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
}

const char* const frameExtents = "_NET_FRAME_EXTENTS";

// Whether a window manager runs that sets _NET_FRAME_EXTENTS on the windows it frames.
bool managerSetsExtents(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t wanted = atom(c, frameExtents);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return wanted != 0 && std::find(atoms, atoms + count, wanted) != atoms + count;
}

// Left, right, top and bottom, while the window manager has set them.
std::optional<QMargins> extents(xcb_connection_t* c, xcb_window_t window) {
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, frameExtents), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return MarginsFromFrameExtents({value[0], value[1], value[2], value[3]});
}

} // namespace x11
#endif

class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, std::function<void()> arrived)
        : QObject(window), window_(window), arrived_(std::move(arrived)) {
        window->installEventFilter(this);
#ifdef MIRTAL2_X11
        if (xcb_connection_t* c = x11::connection()) {
            extentsAtom_ = x11::atom(c, x11::frameExtents);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
#endif
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || done_)
            return false;
        if (event->type() == QEvent::Show)
            shown_ = true;
        if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate ||
            event->type() == QEvent::WindowDeactivate)
            check();
        return false;
    }

    // The window manager's word on the frame comes as a property, with no Qt event.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef MIRTAL2_X11
        if (done_ || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom == extentsAtom_ && property->window == window_->internalWinId())
            QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
#else
        Q_UNUSED(type)
        Q_UNUSED(message)
#endif
        return false;
    }

private:
    void check() {
        if (done_ || !shown_ || FrameMargins(window_).isNull())
            return;
        done_ = true;
        window_->removeEventFilter(this);
        arrived_();
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> arrived_;
    bool shown_ = false;
    bool done_ = false;
#ifdef MIRTAL2_X11
    xcb_atom_t extentsAtom_ = 0;
#endif
};

} // namespace

QMargins FrameMargins(const QWidget* window) {
#ifdef MIRTAL2_X11
    if (xcb_connection_t* c = x11::connection(); c && window->internalWinId()) {
        if (const std::optional<QMargins> frame =
                x11::extents(c, xcb_window_t(window->internalWinId())))
            return *frame;
        // Until the window manager has said, there is no frame to go by.
        if (x11::managerSetsExtents(c))
            return {};
    }
#endif
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // While KWin makes its frame, Qt can read the frame's first size, 1 by 1, which encloses
    // nothing: the frame is not known yet.
    if (!outer.contains(inner))
        return {};
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins MarginsFromFrameExtents(const std::array<quint32, 4>& extents) {
    const auto [left, right, top, bottom] = extents;
    return {int(left), int(top), int(right), int(bottom)};
}

QPoint KeptInside(const QRect& client, const QMargins& frame, const QRect& area) {
    const QRect outer = client.marginsAdded(frame);
    const QPoint shift(
        fitted(outer.left(), outer.width(), area.left(), area.left() + area.width()) - outer.left(),
        fitted(outer.top(), outer.height(), area.top(), area.top() + area.height()) - outer.top());
    return client.topLeft() + shift;
}

// Qt reads _NET_FRAME_EXTENTS only with the next move: still so in 6.8.2, so for every version.
void WhenFrameArrives(QWidget* window, std::function<void()> arrived) {
    new FrameWatch(window, std::move(arrived));
}
