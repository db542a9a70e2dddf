// SPDX-License-Identifier: MIT
// An icon from a Windows .ico file that decodes a frame only when its pixels are first asked
// for, and then gives what QIcon(path) gives: the frame Qt would choose for the size, scaled
// and styled the same way.
#pragma once

#include <QIcon>
#include <QString>

QIcon IcoIcon(const QString& path);
