// SPDX-License-Identifier: MIT
#include "FrameCallbacks.h"

#include <QByteArray>
#include <QtGlobal>

void KeepWaylandWindowsExposed() {
    // Qt's Wayland plugin applies a configure that resizes a window it takes for hidden (no frame
    // callback within the timeout) without declaring the window geometry. Still present in
    // 6.8.2 (a 1 ms timeout fails both maximise cases there), so for every version.
    // Qt reads it as it makes each window; 0 sets no timeout. Elsewhere than on Wayland nothing
    // reads it.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
        qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArrayLiteral("0"));
}
