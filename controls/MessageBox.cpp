// SPDX-License-Identifier: MIT
#include "MessageBox.h"

#include "BoxFocus.h"
#include "LightPalette.h"
#include "NormalState.h"
#include "TitleBar.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QString& givenTitle() {
    static QString title;
    return title;
}

} // namespace

void SetMessageTitle(const QString& title) {
    givenTitle() = title;
}

QString MessageTitle() {
    return givenTitle().isNull() ? QGuiApplication::applicationDisplayName() : givenTitle();
}

MessageBox::MessageBox(const QString& text, QWidget* parent) : QMessageBox(parent) {
    setWindowTitle(MessageTitle());
    setPalette(LightPalette());
    setWindowModality(Qt::ApplicationModal);
    setIcon(QMessageBox::NoIcon);
    setTextFormat(Qt::PlainText);
    setText(text);
    // A button of its own rather than the standard one: some desktops' themes label that "&OK".
    ok_ = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok_);
    setEscapeButton(ok_);
    WhenFrameArrives(this, [this] { centreOnScreen(); });
    KeepNormalState(this);
    SendTitleBarOnActivation(this);
    GiveTheKeyboardBackToTheBox(this);
}

QLabel* MessageBox::textLabel() const {
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == text())
            return label;
    return nullptr;
}

void MessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    centreOnScreen();
}

// Qt puts a box with a parent over the middle of its parent; this one goes in the middle of the
// screen.
void MessageBox::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = FrameMargins(this);
    // The size the box is fixed at as it shows: while the window manager makes its frame, the
    // geometry Qt reports can still carry a size the window had on the way there (under a loaded
    // KWin, once, the 100 by 30 it is made with, which left the box 160 px off the middle).
    const QSize boxSize = minimumSize() == maximumSize() ? minimumSize() : size();
    QRect frame = QRect(geometry().topLeft(), boxSize).marginsAdded(margins);
    frame.moveCenter(screen->geometry().center());
    // Placed by its client area: a move of the frame would go by Qt's own idea of the frame,
    // which under KWin can still be none when the window manager's word has come.
    setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), boxSize));
}

void ShowMessage(const QString& text, QWidget* window) {
    QWidget* owner = window ? window->window() : QApplication::activeWindow();
    MessageBox box(text, owner);
    box.exec();
}
