// SPDX-License-Identifier: MIT
#include "Sleep.h"

#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#elif defined(_WIN32)
#include <windows.h>

#include <timeapi.h>
#endif

// Sleeps through the standard library's sleep_for after asking the system for finer timing, and
// puts that setting back afterwards.
void SleepAtLeast(int milliseconds) {
    const auto duration = std::chrono::milliseconds(milliseconds);
#if defined(__linux__)
    // The thread's timer slack, lowered to one nanosecond for this sleep only.
    const int previous = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    std::this_thread::sleep_for(duration);
    // A failed read gives -1, which the cast would turn into an enormous slack, so only a positive
    // value is put back.
    if (previous > 0)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(previous), 0, 0, 0);
#elif defined(_WIN32)
    // Not a fault of Qt, so for every Qt version: Windows wakes a sleeping thread on its clock
    // tick, 15.6 ms by default, and since Windows 10 2004 a process gets a finer tick only by
    // asking for it itself (timeBeginPeriod's documentation). Without this, each 3 ms pause of
    // the sweep would last a tick, and the 303 ms sweep about 1.6 s. Wine's Sleep keeps no such
    // tick, so it cannot be measured under Wine.
    timeBeginPeriod(1);
    std::this_thread::sleep_for(duration);
    timeEndPeriod(1);
#else
    std::this_thread::sleep_for(duration);
#endif
}
