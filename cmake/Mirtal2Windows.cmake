# SPDX-License-Identifier: MIT
# What Windows shows of the executable: its icon, its version information (Properties → Details)
# and its manifest, all made from the project's version and LICENSE.
set(MIRTAL2_PUBLISHER "The Mirtal2 developers")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE MIRTAL2_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

configure_file(resources/Mirtal2.exe.manifest.in Mirtal2.exe.manifest @ONLY)
configure_file(resources/Mirtal2.rc.in Mirtal2.rc @ONLY)
target_sources(Mirtal2 PRIVATE ${PROJECT_BINARY_DIR}/Mirtal2.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/Mirtal2.rc APPEND PROPERTY OBJECT_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/mainicon.ico ${PROJECT_BINARY_DIR}/Mirtal2.exe.manifest)

# The installer's script, for delivery/windows/build.sh to give to NSIS's makensis.
configure_file(delivery/windows/Mirtal2.nsi.in Mirtal2.nsi @ONLY)
if(MINGW)
    # The link map tells which code from other projects the executable carries, whose licence
    # notices go with it.
    target_link_options(Mirtal2 PRIVATE "LINKER:-Map=$<TARGET_FILE:Mirtal2>.map")
endif()
