// SPDX-License-Identifier: MIT
// The program as it starts, ending after its window's first paint.
#include "FirstPaint.h"
#include "Start.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    TMirtal2 window;
    Mirtal2 = &window;
    new QuitAfterFirstPaint(&window);
    window.show();
    const int exitCode = QApplication::exec();
    Mirtal2 = nullptr;
    return exitCode;
}
