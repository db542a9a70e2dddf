// SPDX-License-Identifier: MIT
#include "SharedMemory.h"

#include <QByteArray>
#include <QtGlobal>

std::unique_ptr<QApplication> ApplicationWithoutSharedMemory(int& argc, char** argv) {
    // Qt reads it only as it connects to the X server, while the application is made.
    const bool chosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!chosen)
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    auto application = std::make_unique<QApplication>(argc, argv);
    if (!chosen)
        qunsetenv("QT_XCB_NO_MITSHM");
    return application;
}
