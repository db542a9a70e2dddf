// SPDX-License-Identifier: MIT
// Makes Wine's desktop, whole, before the headless tests run, and keeps it for as long as they
// run: prints "ready" once a window with the message-only parent can be made, then waits until
// its standard input ends.
// built with: x86_64-w64-mingw32-gcc-posix -municode -o wine-desktop.exe wine-desktop.c -static
// Without a display Wine's explorer has no graphics driver, and a program can make no window but
// message-only ones, whose parent the server hands it with the desktop. The explorer makes the
// desktop window first and that parent after it; a program that asks in between keeps a desktop
// without that parent for good, and every message-only window it makes fails (Qt's event
// dispatcher, whose timers then never fire). Asked alone, with no explorer running, Wine makes
// both at once; and a desktop kept in use stays made, so no explorer starts again later.
#include <stdio.h>
#include <windows.h>

int wmain(void) {
    const WNDCLASSW windowClass = {
        .lpfnWndProc = DefWindowProcW,
        .hInstance = GetModuleHandleW(NULL),
        .lpszClassName = L"Mirtal2WineDesktop",
    };
    if (!RegisterClassW(&windowClass)) {
        fwprintf(stderr, L"wine-desktop: RegisterClass failed (%lu)\n", GetLastError());
        return 1;
    }
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, NULL, 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, NULL, windowClass.hInstance, NULL);
    if (!window) {
        fwprintf(stderr, L"wine-desktop: no message-only window (%lu)\n", GetLastError());
        return 1;
    }
    DestroyWindow(window);
    fputws(L"ready\n", stdout);
    fflush(stdout);

    char buffer[256];
    DWORD read = 0;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(input, buffer, sizeof buffer, &read, NULL) && read > 0) {
    }
    return 0;
}
