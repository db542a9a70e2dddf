// SPDX-License-Identifier: MIT
// The floor for a window that shows text: the empty window with one label, ending after its
// first paint. Beside the empty window it shows what loading fonts alone costs.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(601, 479);
    auto* label = new QLabel(&window);
    label->setTextFormat(Qt::PlainText);
    label->setText(QStringLiteral("Mirtal2"));
    label->move(8, 8);
    new QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
