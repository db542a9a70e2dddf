// SPDX-License-Identifier: MIT
// The floor: an empty Qt window of the program's size, ending after its first paint.
#include "FirstPaint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(601, 479);
    new QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
