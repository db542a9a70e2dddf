// SPDX-License-Identifier: MIT
#include "NormalState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Qt before 6.8 answers a maximising configure within the window's greatest size and
// acknowledges it before the program hears of it; weston ends a client that commits a maximised
// window at another size than the configured one. Qt 6.8 commits the configured size itself
// (measured with 6.8.2: 1200×948 on weston's maximise button and key, with the fixed size
// still declared). Read at run time: the program built against one Qt can run on another.
bool boundsMaximisedConfigure() {
    return onWayland() && QLibraryInfo::version() < QVersionNumber(6, 8);
}

// Watches one native window of the widget and turns every maximised or full-screen state back.
//
// On Wayland the compositor sets a state with a configure event that Qt acknowledges before the
// program hears of it, sizing the window within its least and greatest size; xdg-shell binds a
// maximised window to the configured size from its next commit on, and weston ends a client that
// commits another. So the state is asked back only once the frame that answers the configure is
// committed, and the window answers a maximising configure at its size:
// - when the program itself asks to be maximised (as the title bar Qt draws on Wayland does),
//   its greatest size is lifted until the compositor has answered, so that the answer is obeyed;
// - when the compositor maximises it unasked, the window commits nothing until a configure
//   without that state comes, and asks for one.
class NormalStateKeeper : public QObject {
public:
    NormalStateKeeper(QWidget* widget, QWindow* window)
        : QObject(window), widget_(widget), window_(window), wayland_(onWayland()),
          bounded_(boundsMaximisedConfigure()) {
        window->installEventFilter(this);
        // Emitted at once when the program asks for a state, and again when the platform reports
        // one.
        connect(window, &QWindow::windowStateChanged, this, &NormalStateKeeper::asked);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The platform's report of a state, before the window and the widget take it.
        if (watched == window_ && event->type() == QEvent::WindowStateChange)
            reported(window_->windowStates());
        return false;
    }

private:
    void asked() {
        if (!bounded_ || lifted_ || (reported_ & Qt::WindowMaximized) ||
            !(window_->windowStates() & Qt::WindowMaximized))
            return;
        lifted_ = true;
        window_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    void reported(Qt::WindowStates states) {
        reported_ = states;
        if ((states & Qt::WindowMaximized) && bounded_ && !lifted_) {
            // Maximised unasked: Qt has acknowledged the state at the window's own size, and
            // nothing may be committed now. A full-screen window may be smaller than the
            // screen, so that state is asked for instead; once it is configured the window
            // commits again and is then asked back to normal like any other full-screen state.
            if (!holding_) {
                holding_ = true;
                repaint_ = true;
                widget_->setUpdatesEnabled(false);
                window_->setWindowStates((states & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
            }
            return;
        }
        if (holding_) {
            holding_ = false;
            widget_->setUpdatesEnabled(true);
        }
        if (!(states & refused)) {
            // Back at its own size after a frame was held, the window is drawn anew, every
            // widget of it: Qt would otherwise take the opaque ones (labels with a background)
            // from a buffer made in the meantime, where they were never drawn.
            if (repaint_) {
                repaint_ = false;
                widget_->update();
                for (QWidget* child : widget_->findChildren<QWidget*>())
                    child->update();
            }
            // After the frame at the window's own size.
            if (lifted_)
                QMetaObject::invokeMethod(this, &NormalStateKeeper::bound, Qt::QueuedConnection);
            return;
        }
        if (wayland_)
            QMetaObject::invokeMethod(this, &NormalStateKeeper::turnDown, Qt::QueuedConnection);
        else
            turnDown();
    }

    void turnDown() {
        const Qt::WindowStates states = window_->windowStates();
        if (states & refused)
            window_->setWindowStates(states & ~refused);
    }

    void bound() {
        if (!lifted_ || (reported_ & Qt::WindowMaximized))
            return;
        lifted_ = false;
        window_->setMaximumSize(widget_->maximumSize());
    }

    QWidget* widget_;
    QWindow* window_;
    const bool wayland_;
    const bool bounded_;
    Qt::WindowStates reported_;
    bool lifted_ = false;
    bool holding_ = false;
    bool repaint_ = false;
};

// Follows the widget to each native window it gets: Qt makes a new one when it is shown again
// after its native window went away.
class NativeWindowFollower : public QObject {
public:
    explicit NativeWindowFollower(QWidget* widget) : QObject(widget), widget_(widget) {
        widget->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            follow();
        return false;
    }

private:
    void follow() {
        QWindow* window = widget_->windowHandle();
        if (window && window != followed_) {
            followed_ = window;
            new NormalStateKeeper(widget_, window);
        }
    }

    QWidget* widget_;
    QPointer<QWindow> followed_;
};

} // namespace

void KeepNormalState(QWidget* window) {
    new NativeWindowFollower(window);
}
