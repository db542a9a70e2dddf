// SPDX-License-Identifier: MIT
#include "RadioGroup.h"

#include "DevicePixels.h"
#include "Mnemonics.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

// Keeps its radio buttons in a list and in an exclusive button group, with the list position as
// the group's id, so one index serves both. The group alone holds the selection: clicks, arrow
// keys and setItemIndex() all end in a button being toggled, and that emits itemIndexChanged. The
// items are laid out again when they are replaced and when the size or font changes.
RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    buttons_.setExclusive(true);
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of selection toggles two buttons, the old one off and the new one on; only the
        // second is reported.
        if (checked)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setCaption(const QString& caption) {
    setTitle(EscapeMnemonics(caption));
}

QString RadioGroup::caption() const {
    return UnescapeMnemonics(title());
}

void RadioGroup::setItems(const QStringList& items) {
    const int selected = qMax(itemIndex(), 0);
    qDeleteAll(items_);
    items_.clear();
    for (const QString& text : items) {
        auto* button = new QRadioButton(EscapeMnemonics(text), this);
        buttons_.addButton(button, int(items_.size()));
        button->installEventFilter(this);
        items_.append(button);
    }
    setItemIndex(selected < count() ? selected : 0);
    // Placed before they are shown, so that each lays its text out once.
    arrangeItems();
    for (QRadioButton* button : std::as_const(items_))
        button->show();
}

void RadioGroup::setItemText(int index, const QString& text) {
    if (QRadioButton* button = item(index))
        button->setText(EscapeMnemonics(text));
}

QString RadioGroup::itemText(int index) const {
    const QRadioButton* button = item(index);
    return button ? UnescapeMnemonics(button->text()) : QString();
}

int RadioGroup::itemIndex() const {
    return buttons_.checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index out of range gives a null item and leaves the selection alone.
    if (QRadioButton* button = item(index))
        button->setChecked(true);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int index = int(items_.indexOf(watched));
    if (index < 0)
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return false;
    }
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        // An arrow with Alt or the logo key held is the desktop's, not a move in the group; the
        // item would otherwise move the selection itself. The window and the group still see it.
        event->ignore();
        return true;
    }
    QRadioButton* next = items_[(index + step + count()) % count()];
    next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    next->click();
    return true;
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeItems();
}

// Below the caption each item gets an equal slice of the height; what does not divide evenly is
// shared above the first and below the last item.
void RadioGroup::arrangeItems() {
    if (items_.isEmpty())
        return;
    const int captionHeight = fontMetrics().height();
    const int n = int(items_.size());
    // The 3 is one pixel under the caption and two for the frame's bottom lines. With a height of
    // 102, a caption of 16 and four items, 83 pixels give slices of 20; of the 3 left over, one
    // goes above, so the first item starts at 18.
    const int available = qMax(height() - captionHeight - 3, 0);
    const int slice = available / n;
    const int top = captionHeight + 1 + (available % n) / 2;
    for (int i = 0; i < n; ++i)
        items_[i]->setGeometry(6, top + i * slice, qMax(width() - 10, 0), slice);
}

// An etched frame with the caption standing on its top line, so that the items get the whole
// height below the caption.
void RadioGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The right and bottom give up a pixel so that the light copy, shifted by one, still fits.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    OutlineOnDevicePixels(painter, frame, palette().color(QPalette::Dark));
    OutlineOnDevicePixels(painter, frame.translated(1, 1), palette().color(QPalette::Light));

    const QString text = caption();
    if (text.isEmpty())
        return;
    const QRect captionRect(6, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    // Covers the frame's top lines behind the caption, so it must follow the outlines.
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // The text is drawn unescaped and without a mnemonic flag, so an '&' appears as it is.
    painter.drawText(captionRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}
