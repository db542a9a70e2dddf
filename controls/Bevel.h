// SPDX-License-Identifier: MIT
// A lowered bevel: either a line along the top edge or a frame around the whole rectangle.
// It only paints; it takes neither focus nor mouse input.
#pragma once

#include <QWidget>

class Bevel : public QWidget {
    Q_OBJECT

public:
    enum class Shape { TopLine, Frame };

    explicit Bevel(Shape shape, QWidget* parent = nullptr);
    Shape shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};
