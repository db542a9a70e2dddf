// SPDX-License-Identifier: MIT
// The estimate and the texts speak UTF-8; Qt's widgets take QString. This converts at that edge.
#pragma once

#include <QString>

#include <string_view>

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
