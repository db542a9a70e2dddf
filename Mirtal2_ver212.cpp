// SPDX-License-Identifier: MIT
// The program's entry: prepares the application, shows the window and runs until it is closed.
#include "controls/Application.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QIcon>

#include <cfenv>

int main(int argc, char* argv[]) {
    std::fesetround(FE_TONEAREST);

    // The program takes no options: Qt sees only the program's name, so that none of its own
    // command-line options (-style, -stylesheet, -platform, ...) takes effect.
    char fallbackName[] = "Mirtal2";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};

    QApplication application(qtArgc, qtArgv);
    QGuiApplication::setApplicationDisplayName(
        ApplicationTitle(QCoreApplication::applicationFilePath()));
    QApplication::setWindowIcon(QIcon(":/resources/mainicon.ico"));

    TMirtal2 window;
    Mirtal2 = &window;
    window.show();
    const int exitCode = QApplication::exec();
    Mirtal2 = nullptr;
    return exitCode;
}
