// SPDX-License-Identifier: MIT
#include "WaylandEnd.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define MIRTAL2_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRTAL2_LEAK_CHECK 1
#endif
#endif
#ifdef MIRTAL2_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#ifdef MIRTAL2_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#endif

void EndAtOnceOnWayland(int exitCode) {
    // Qt 6.4's QWaylandDisplay waits in its destructor for its event thread, which can be waiting
    // in wl_display_read_events for a read the main thread prepared and never finished.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
#ifdef MIRTAL2_LEAK_CHECK
    // What the application still holds is reachable from the caller's frame; what the window
    // lost is not, and is reported as at any other end. Fontconfig's configuration is released
    // first, as Qt's own end releases it: fontconfig keeps parts of it where the check cannot
    // see them.
#ifdef MIRTAL2_FONTCONFIG
    FcFini();
#endif
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}
