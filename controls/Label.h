// SPDX-License-Identifier: MIT
// A plain-text label that sizes itself to its text whenever the text or the font changes. A
// label may have a background colour: it is painted under every label of the parent rather than
// by the label itself, so that where the design lets labels overlap, no label's background hides
// another's letters.
#pragma once

#include <QColor>
#include <QLabel>

class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    // Sets the text and resizes the label to it, keeping its top-left corner.
    void setCaption(const QString& text);

    // The colour the label's area is filled with; invalid for none.
    void setBackground(const QColor& colour);
    QColor background() const { return background_; }

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateBackground(const QRect& old);

    QColor background_;
};
