# SPDX-License-Identifier: MIT
# Installs the program like any desktop program: the executable, a desktop entry, AppStream
# metainfo and hicolor icons; and packages it as a .deb with CPack.
include(GNUInstallDirs)

set(MIRTAL2_EXECUTABLE Mirtal2)

# The program links only system libraries and needs no run path of its own.
set_target_properties(Mirtal2 PROPERTIES INSTALL_RPATH "")
install(TARGETS Mirtal2
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)

configure_file(delivery/freedesktop/mirtal2.desktop.in ${MIRTAL2_APP_ID}.desktop @ONLY)
configure_file(delivery/freedesktop/mirtal2.metainfo.xml.in ${MIRTAL2_APP_ID}.metainfo.xml @ONLY)
if(NOT WIN32)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${MIRTAL2_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${MIRTAL2_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size 16 32 48 256)
        install(FILES resources/icons/mirtal2-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${MIRTAL2_APP_ID}.png)
    endforeach()
    install(FILES resources/mainicon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MIRTAL2_APP_ID}.svg)
endif()

# On Windows, copy the Qt libraries and plugins the program needs beside it with Qt's windeployqt.
# A cross build has no windeployqt; delivery/windows/build.sh copies them there.
if(WIN32 AND NOT CMAKE_CROSSCOMPILING)
    # Qt 6.5 renamed the argument that receives the script's name.
    if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
        set(script_argument OUTPUT_SCRIPT)
    else()
        set(script_argument FILENAME_VARIABLE)
    endif()
    qt_generate_deploy_app_script(TARGET Mirtal2
        ${script_argument} mirtal2_deploy_script
        NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${mirtal2_deploy_script})
endif()

set(CPACK_PACKAGE_NAME mirtal2)
set(CPACK_PACKAGE_VENDOR "The Mirtal2 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light-hearted drinking calculator (a joke, not advice)")
# Lines of the extended description, each within Debian's 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Mirtal2 tells you, with a wink, how many grams of a drink you can drink,"
    "from the strength of the drink, your age and weight and ten playful"
    "questions. The window speaks Russian and English."
    ""
    "It is a joke, not advice: the number comes from a humorous rule of thumb,"
    "not from medicine, and says nothing about what is safe for you.")
set(CPACK_PACKAGE_CONTACT "The Mirtal2 developers <mirtal2@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MIRTAL2_HOME_PAGE_ADDRESS}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them. The window is laid out for Arial's metrics,
# which Liberation Sans matches; with any other face texts collide or are cut. Qt's Wayland plugin
# is only recommended: without it the program still runs through XWayland, and a Wayland-only
# session gets a line naming the package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# What Debian's policy asks of every package beside the program: the copyright in the
# machine-readable format, a changelog and a manual page, the last two compressed to the utmost
# and without a time stamp, so that a rebuild makes the same files.
if(NOT WIN32)
    set(docs ${CMAKE_CURRENT_BINARY_DIR}/package-docs)
    configure_file(delivery/debian/copyright.in ${docs}/copyright @ONLY)
    configure_file(delivery/debian/changelog.in ${docs}/changelog.in @ONLY)
    configure_file(docs/Mirtal2.1 ${docs}/Mirtal2.1.in @ONLY)
    find_program(MIRTAL2_GZIP gzip REQUIRED)
    set(compressed)
    foreach(name changelog Mirtal2.1)
        add_custom_command(OUTPUT ${docs}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${docs}/${name}.in ${docs}/${name}
            COMMAND ${MIRTAL2_GZIP} -9nf ${docs}/${name}
            DEPENDS ${docs}/${name}.in
            VERBATIM)
        list(APPEND compressed ${docs}/${name}.gz)
    endforeach()
    add_custom_target(package_docs ALL DEPENDS ${compressed})
    install(FILES ${docs}/copyright ${docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
    install(FILES ${docs}/Mirtal2.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

include(CPack)
