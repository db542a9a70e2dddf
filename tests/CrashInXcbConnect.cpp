// SPDX-License-Identifier: MIT
// Preloaded into the program: a library below Qt that writes a line to standard error and then
// crashes, as the X connection is opened.
#include <csignal>
#include <cstring>

#include <unistd.h>

struct xcb_connection_t;

extern "C" __attribute__((visibility("default"))) xcb_connection_t* xcb_connect(const char*, int*) {
    const char line[] = "crash-in-xcb-connect: the last words before the crash\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    std::raise(SIGSEGV);
    return nullptr;
}
