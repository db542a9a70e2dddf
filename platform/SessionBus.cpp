// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void UseOnlyARunningSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // libdbus autolaunches a bus only when this is unset (or "autolaunch:").
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        runtimeDir = "/run/user/" + QByteArray::number(getuid());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtimeDir + "/bus");
#endif
}
