// SPDX-License-Identifier: MIT
#include "BoxFocus.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace {

class BoxFocus : public QObject {
public:
    explicit BoxFocus(QWidget* box) : QObject(box), box_(box) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &BoxFocus::focusMoved);
    }

private:
    void focusMoved(QWindow* focused) {
        const QWindow* own = box_->windowHandle();
        if (!focused || focused == own || !own || !box_->isVisible() ||
            QApplication::activeModalWidget() != box_)
            return;
        // After the compositor's own focus change is done; the activation goes with the input
        // event that moved the focus (xdg-activation), which the compositor grants.
        QMetaObject::invokeMethod(this, &BoxFocus::takeBack, Qt::QueuedConnection);
    }

    void takeBack() {
        if (box_->isVisible() && QApplication::activeModalWidget() == box_)
            box_->activateWindow();
    }

    QWidget* box_;
};

bool needed() {
    // Qt 6.8 tells the compositor that the box is modal (xdg-dialog), and KWin 6 keeps the
    // keyboard on it.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           QLibraryInfo::version() < QVersionNumber(6, 8);
}

} // namespace

void GiveTheKeyboardBackToTheBox(QWidget* box) {
    if (needed())
        new BoxFocus(box);
}
