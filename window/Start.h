// SPDX-License-Identifier: MIT
// How the program starts: round-to-nearest arithmetic, an application that sees none of the
// command line, titled after the executable and with the program's icon. The entry and the
// start-up benchmark both start this way.
#pragma once

#include <QApplication>

#include <memory>

std::unique_ptr<QApplication> StartApplication(int argc, char* argv[]);
