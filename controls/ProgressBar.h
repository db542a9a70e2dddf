// SPDX-License-Identifier: MIT
// A horizontal progress bar drawn the classic way: a sunken channel filled from the left with
// blocks of the highlight colour. It paints only rectangles, so that showing each new position
// at once, as the sweep does, costs next to nothing.
#pragma once

#include <QProgressBar>

class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    // The filled part's width in pixels, inside the frame.
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
