# SPDX-License-Identifier: MIT
# Warnings for every target of the project; the CI preset turns them into errors through
# CMAKE_COMPILE_WARNING_AS_ERROR.
function(mirtal2_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -Wpedantic>
        $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
endfunction()
