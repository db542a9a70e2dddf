// SPDX-License-Identifier: MIT
#include "StatusBar.h"

// Lays out sunken text labels in a row, in the order they were added. Each keeps its given width
// except the last, which takes the rest of the bar, so the row is arranged again after every added
// panel and every resize.
StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void StatusBar::addPanel(int width, const QString& text) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(2);
    label->setText(text);
    panels_.append({width, label});
    // Placed before it is shown, so that it lays its text out once.
    arrangePanels();
    label->show();
}

QString StatusBar::panelText(int index) const {
    const QLabel* label = panel(index);
    // An index without a panel reads as an empty string, and setPanelText() ignores it.
    return label ? label->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (QLabel* label = panel(index))
        label->setText(text);
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangePanels();
}

void StatusBar::arrangePanels() {
    constexpr int gap = 2;
    int left = 0;
    for (int i = 0; i < panels_.size(); ++i) {
        const bool last = i == panels_.size() - 1;
        // In a bar 200 wide, panels of 50 and 60 start at 0 and 52, and a third starts at 114 and
        // gets 86, whatever its own width; if no room is left it gets 0.
        const int panelWidth = last ? qMax(width() - left, 0) : panels_[i].width;
        panels_[i].label->setGeometry(left, gap, panelWidth, qMax(height() - gap, 0));
        left += panelWidth + gap;
    }
}
