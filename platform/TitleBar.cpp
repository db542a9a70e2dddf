// SPDX-License-Identifier: MIT
#include "TitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace {

// Qt 6.8.2's Wayland plugin draws its title bar again when the compositor activates the window
// and commits it without attaching the buffer again. A compositor that has already let go of
// that buffer (weston 14, which copies shared-memory buffers and releases them) keeps showing the
// title bar as it was: when the window's first frame goes out before the activation reaches
// the main thread, as under load, greyed on an active window (4 of 9 loaded starts of
// desktop_weston_maximise). The window's icon, given again, marks the title bar for drawing
// (QWaylandWindow::setWindowIcon), and a pixel drawn again makes Qt send the whole buffer with
// the title bar's damage. Not seen with Qt 6.4.2 (8 of 8 loaded starts).
class TitleBarSender : public QObject {
public:
    explicit TitleBarSender(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::WindowActivate ||
                                   event->type() == QEvent::WindowDeactivate)) {
            if (QWindow* handle = window_->windowHandle()) {
                handle->setIcon(handle->icon());
                window_->update(0, 0, 1, 1);
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void SendTitleBarOnActivation(QWidget* window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        QLibraryInfo::version() >= QVersionNumber(6, 8))
        new TitleBarSender(window);
}
