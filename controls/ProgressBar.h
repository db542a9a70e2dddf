// SPDX-License-Identifier: MIT
// A horizontal progress bar drawn the classic way: a sunken channel filled from the left with
// blocks of the highlight colour. showPosition() puts a new position on the screen at once and
// paints nothing else: only the columns that change are painted and sent, while the rest of the
// window waits for its turn.
// A sweep is a busy spell to assistive technology, which hears its start and end and none of its
// positions.
#pragma once

#include <QProgressBar>
#include <QRegion>

class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    // The filled part's width in pixels, inside the frame.
    int filledWidth() const;

    // Sets the position and shows it at once, painting only the columns that change.
    void showPosition(int position);

    // Starts or ends a busy spell: while busy, the positions shown are not reported to
    // assistive technology, only the spell's start and end.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    // The classic bar shows no text.
    QString text() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int blockWidth = 5;
    static constexpr int blockGap = 2;

    // Draws every pixel of the bar inside part (and maybe some around it); the painter's clip
    // says what reaches the screen.
    void draw(QPainter& painter, const QRect& part);
    // Whether the column at offset x inside the frame shows the fill colour.
    static bool showsFill(int filled, int x);
    // The columns, in the bar's coordinates, that look different with one filled width than
    // with another.
    QRegion changedColumns(int filledBefore, int filledAfter) const;

    bool busy_ = false;
};
