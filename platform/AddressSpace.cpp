// SPDX-License-Identifier: MIT
#include "AddressSpace.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#endif

// Qt does not survive running out of address space while it starts. Where a thread's stack can no
// longer be mapped, QThread::start only warns ("Thread creation error"), and the first session
// bus connection then waits for ever for the D-Bus thread that never ran (QDBusConnectionManager
// starts its thread unchecked and calls into it with Qt::BlockingQueuedConnection): Qt 6.4.2 makes
// it for the menu bar (QGenericUnixTheme::createPlatformMenuBar), 6.8.2 already in its X11 platform
// (QGenericUnixServices); or the X11 event thread never runs and the window waits for ever for
// its events. A little more room, and a failed allocation ends it with std::bad_alloc or a
// crash, after plugins that could not be mapped are reported as not installed. Still present in
// 6.8.2, so this is built for every Qt.
void EndIfTheAddressSpaceIsTooSmall() {
#ifdef Q_OS_LINUX
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return;
    // What the start maps beyond the program's libraries, measured on X11 (Qt 6.4.2: from
    // 77,424 kB at main to a floor of 110,000 kB; Qt 6.8.2: 79,068 kB, 108,000 kB) with a margin:
    // the stacks of Qt's X11 event thread and D-Bus thread, and 20 MiB of everything else.
    size_t threadStack = 8 << 20;
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        size_t size = 0;
        if (pthread_attr_getstacksize(&defaults, &size) == 0 && size > 0)
            threadStack = size;
        pthread_attr_destroy(&defaults);
    }
    unsigned long pages = 0; // the program's size now: the first field of statm
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    if (!read)
        return;
    const unsigned long long needed =
        1ULL * pages * unsigned(sysconf(_SC_PAGESIZE)) + (20ULL << 20) + 2ULL * threadStack;
    if (space.rlim_cur >= needed)
        return;
    std::fprintf(stderr,
                 "Mirtal2: cannot start: the address space is limited to %llu kB (ulimit -v), "
                 "and the window needs about %llu kB.\n",
                 static_cast<unsigned long long>(space.rlim_cur) / 1024, needed / 1024);
    std::_Exit(1);
#endif
}
