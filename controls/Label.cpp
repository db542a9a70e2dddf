// SPDX-License-Identifier: MIT
#include "Label.h"

#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>

// Shows plain text at its natural size and has the parent's paint event fill the colour behind it.
// The label filters its parent's events for this, so a change of colour, place or size must
// repaint the parent, not just the label.
Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& text) {
    setText(text);
    adjustSize();
}

void Label::setBackground(const QColor& colour) {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Needed only when the colour turns valid; a later invalid colour leaves the filter in place,
    // and eventFilter() then paints nothing.
    if (!background_.isValid())
        parent->installEventFilter(this);
    background_ = colour;
    parent->update(geometry());
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

void Label::moveEvent(QMoveEvent* event) {
    QLabel::moveEvent(event);
    updateBackground(QRect(event->oldPos(), size()));
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateBackground(QRect(pos(), event->oldSize()));
}

void Label::updateBackground(const QRect& old) {
    // Both rectangles are in the parent's coordinates: the old one is cleared, the new one filled.
    if (background_.isValid() && parentWidget())
        parentWidget()->update(QRegion(old) + geometry());
}

// The parent paints before any of its children, so the background lies under every label.
bool Label::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == parentWidget() && background_.isValid() &&
        isVisible()) {
        QPainter painter(parentWidget());
        painter.fillRect(geometry(), background_);
    }
    // The event goes on to the parent, whose own painting lands on top of the colour.
    return QLabel::eventFilter(watched, event);
}
