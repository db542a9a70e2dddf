// SPDX-License-Identifier: MIT
// The program's entry: prepares the application, shows the window and runs until it is closed.
#include "DisplayFailure.h"
#include "SessionBus.h"
#include "Start.h"
#include "Unit1.h"
#include "WaylandExit.h"

int main(int argc, char* argv[]) {
    UseOnlyARunningSessionBus();
    const std::unique_ptr<QApplication> application =
        StartOrSayWhatIsMissing([&] { return StartApplication(argc, argv); });
    TMirtal2 window;
    Mirtal2 = &window;
    window.show();
    const int exitCode = QApplication::exec();
    SettleWaylandReaders();
    Mirtal2 = nullptr;
    return exitCode;
}
