// SPDX-License-Identifier: MIT
// One line where the system has no font at all, and every text of the window shows as boxes.
#pragma once

// Once the application is made: says so on standard error where Qt finds no font to draw with.
void SayWhenNoFontIsInstalled();
