// SPDX-License-Identifier: MIT
#include "FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef MIRTAL2_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// On X11, this keeps a FrameExtents object in step with the four frame widths in a window's
// _NET_FRAME_EXTENTS property. Its Filter resolves the property's atom once, then watches the
// application's native events and calls read() when that property of that window changes. read()
// fetches the value through the same Filter, compares it with the last one known and runs the
// callback only for news. The constructor calls read() once itself, after installing the Filter,
// so a change in between is not missed. Replies from xcb are allocated with malloc, hence the
// deleter that frees them.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

class FrameExtents::Filter : public QAbstractNativeEventFilter {
public:
    Filter(FrameExtents* owner, xcb_connection_t* connection, xcb_window_t window)
        : owner_(owner), connection_(connection), window_(window) {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
        atom_ = reply ? reply->atom : 0;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || atom_ == 0)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window == window_ && property->atom == atom_)
            owner_->read();
        // False in every case: the event is only observed here, and Qt still has to handle it.
        return false;
    }

    // Left, right, top and bottom, or nothing while the property is not set.
    bool extents(QMargins& margins) const {
        if (atom_ == 0)
            return false;
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window_, atom_, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        // Four 32-bit values make 16 bytes; a property that is unset, shorter or of another type
        // is treated as no answer.
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
            xcb_get_property_value_length(reply.get()) != 16)
            return false;
        const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
        // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
        // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
        margins = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        return true;
    }

private:
    FrameExtents* owner_;
    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_atom_t atom_ = 0;
};
#else
// Empty but complete, so that the destructor's delete compiles without X11, where filter_ stays
// null.
class FrameExtents::Filter {};
#endif

FrameExtents::FrameExtents(QWidget* window, std::function<void(const QMargins&)> changed)
    : QObject(window), changed_(std::move(changed)) {
#ifdef MIRTAL2_X11
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    filter_ = new Filter(this, x11->connection(), xcb_window_t(window->winId()));
    QCoreApplication::instance()->installNativeEventFilter(filter_);
    read();
#else
    Q_UNUSED(window)
#endif
}

FrameExtents::~FrameExtents() {
    delete filter_; // which takes it out of the application's filters
}

void FrameExtents::read() {
#ifdef MIRTAL2_X11
    QMargins margins;
    // Without known_, a first answer of four zeros would equal the default margins_ and never be
    // reported.
    if (!filter_ || !filter_->extents(margins) || (known_ && margins == margins_))
        return;
    // Stored before the call, so that a callback asking known() or margins() gets the new values.
    known_ = true;
    margins_ = margins;
    changed_(margins_);
#endif
}
