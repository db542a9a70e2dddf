// SPDX-License-Identifier: MIT
// A plain-text label that sizes itself to its text whenever the text or the font changes.
#pragma once

#include <QLabel>

class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    // Sets the text and resizes the label to it, keeping its top-left corner.
    void setCaption(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
};
