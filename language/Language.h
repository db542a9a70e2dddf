// SPDX-License-Identifier: MIT
// The interface language. Shared by the texts, the result sentence and the window.
#pragma once

enum class Language { Russian = 0, English = 1 };
