// SPDX-License-Identifier: MIT
// A plain Qt start to compare the program's with: it makes the application, as any Qt program
// does, and ends at once, before Qt unloads anything.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    const QGuiApplication application(argc, argv);
    std::fflush(stderr);
    std::_Exit(0);
}
