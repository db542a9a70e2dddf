// SPDX-License-Identifier: MIT
// The application connected to an X server without Qt's shared-memory drawing, which waits for
// the server before it draws again over what it sent.
#pragma once

#include <QApplication>

#include <memory>

// Makes the application. On X11 Qt sends the window's pixels through its socket rather than
// through shared memory, unless the user has chosen with QT_XCB_NO_MITSHM; nothing the program
// starts later inherits the choice. Elsewhere it only makes the application.
std::unique_ptr<QApplication> ApplicationWithoutSharedMemory(int& argc, char** argv);
