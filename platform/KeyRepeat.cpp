// SPDX-License-Identifier: MIT
#include "KeyRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

#ifdef MIRTAL2_X11
// At the end of the file, after Qt, whose names Xlib's macros would take over.
void setDetectableAutoRepeat(Display* display);
bool hasDetectableAutoRepeat(Display* display);

Display* xDisplay() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
#endif

} // namespace

KeyRepeat::KeyRepeat(QObject* parent) : QObject(parent) {
#ifdef MIRTAL2_X11
    // The setting belongs to the connection, which lives as long as the application.
    if (Display* display = xDisplay())
        setDetectableAutoRepeat(display);
#endif
    // Releases are watched wherever they go, a menu or a message box included.
    if (qGuiApp) {
        qGuiApp->installEventFilter(this);
        // A key released while another window has the keyboard is never seen here.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { held_ = 0; });
    }
}

bool KeyRepeat::isRepeat(const QKeyEvent& press) {
    const bool repeat = press.isAutoRepeat() || press.key() == held_;
    held_ = press.key();
    return repeat;
}

bool KeyRepeat::detectableAutoRepeat() {
#ifdef MIRTAL2_X11
    if (Display* display = xDisplay())
        return hasDetectableAutoRepeat(display);
#endif
    return false;
}

bool KeyRepeat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && key->key() == held_)
            held_ = 0;
    }
    return QObject::eventFilter(watched, event);
}

#ifdef MIRTAL2_X11
#include <X11/XKBlib.h>

namespace {

void setDetectableAutoRepeat(Display* display) {
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
}

bool hasDetectableAutoRepeat(Display* display) {
    Bool supported = False;
    return XkbGetDetectableAutoRepeat(display, &supported) && supported;
}

} // namespace
#endif
