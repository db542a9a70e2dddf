# SPDX-License-Identifier: MIT
# Cross toolchain for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which the
# C++ standard library's threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MIRTAL2_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MIRTAL2_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MIRTAL2_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MIRTAL2_MINGW_TRIPLE}-windres)

# Headers, libraries and CMake packages of the target only; programs of the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MIRTAL2_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
