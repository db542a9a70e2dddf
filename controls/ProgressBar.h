// SPDX-License-Identifier: MIT
// A horizontal progress bar drawn the classic way: a sunken channel filled from the left with
// blocks of the highlight colour. The blocks are drawn once and each position copies its share
// of them, so that showing every new position at once, as the sweep does, costs next to nothing.
#pragma once

#include <QImage>
#include <QProgressBar>

#include <utility>

class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    // The filled part's width in pixels, inside the frame.
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int blockWidth = 5;
    static constexpr int blockGap = 2;

    // The channel of a full bar, drawn again when the size or the colours change.
    QImage blocks_;
    std::pair<QColor, QColor> blockColours_;
};
