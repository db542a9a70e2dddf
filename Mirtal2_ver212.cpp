// SPDX-License-Identifier: MIT
// The program's entry: prepares the application, shows the window and runs until it is closed.
#include "AddressSpace.h"
#include "DisplayFailure.h"
#include "NoFont.h"
#include "Start.h"
#include "Unit1.h"
#include "WaylandEnd.h"

int main(int argc, char* argv[]) {
    EndIfTheAddressSpaceIsTooSmall();
    const std::unique_ptr<QApplication> application =
        StartOrSayWhatIsMissing([&] { return StartApplication(argc, argv); });
    SayWhenNoFontIsInstalled();
    SayOnceThatTheWaylandConnectionBroke();
    int exitCode = 0;
    {
        TMirtal2 window;
        Mirtal2 = &window;
        window.show();
        exitCode = QApplication::exec();
        Mirtal2 = nullptr;
    }
    EndAtOnceOnWayland(exitCode);
    return exitCode;
}
