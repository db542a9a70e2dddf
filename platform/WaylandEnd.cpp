// SPDX-License-Identifier: MIT
#include "WaylandEnd.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>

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

namespace {

QtMessageHandler passedOn = nullptr;
std::mutex brokenSaying;
bool brokenSaid = false;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt's QWaylandDisplay says so, then ends the process (_exit), from whichever thread found
    // it out. A second thread waits until the first has said it: ended at once, the process
    // would lose the line the first was still writing.
    if (message.startsWith(QLatin1String("The Wayland connection broke"))) {
        const std::lock_guard<std::mutex> saying(brokenSaying);
        if (!brokenSaid)
            passedOn(type, context, message);
        brokenSaid = true;
        return;
    }
    passedOn(type, context, message);
}

} // namespace

void SayOnceThatTheWaylandConnectionBroke() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    passedOn = qInstallMessageHandler(&onMessage);
}

void EndAtOnceOnWayland(int exitCode) {
    // Qt 6.4's QWaylandDisplay waits in its destructor for its event thread, which can be waiting
    // in wl_display_read_events for a read the main thread prepared and never finished. Still
    // present in 6.8.2 (hung in 1 of 30 loaded closes without this), so for every version.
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
