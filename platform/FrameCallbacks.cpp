// SPDX-License-Identifier: MIT
#include "FrameCallbacks.h"

#include <QByteArray>
#include <QtGlobal>

void KeepWaylandWindowsExposed() {
    // Qt reads it as it makes each window; 0 sets no timeout. Elsewhere than on Wayland nothing
    // reads it.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
        qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArrayLiteral("0"));
}
