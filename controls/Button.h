// SPDX-License-Identifier: MIT
// A push button that shows the keyboard focus with a dotted rectangle inside its frame, as
// classic desktop buttons do, whichever style draws the rest; the rectangle shows only while the
// button has the focus.
#pragma once

#include <QPushButton>

class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(QWidget* parent = nullptr);

    // The rectangle the focus cue is drawn along.
    QRect focusCueRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
