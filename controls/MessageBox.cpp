// SPDX-License-Identifier: MIT
#include "MessageBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

MessageBox::MessageBox(const QString& text, QWidget* parent)
    : QDialog(parent), text_(new QLabel(this)), ok_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    text_->setTextFormat(Qt::PlainText);
    text_->setText(text);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);

    // As wide as the text, but never wider than half the screen; a longer text wraps.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int limit = screen ? screen->geometry().width() / 2 : 400;
    const int natural = text_->fontMetrics().horizontalAdvance(text) + 1;
    text_->setFixedWidth(qMin(natural, limit));

    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok_->setFocus();
}

// Escape rejects and Enter presses the default button: QDialog does both.

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen();
}

void MessageBox::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void ShowMessage(const QString& text) {
    MessageBox box(text);
    box.exec();
}
