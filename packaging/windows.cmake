# The Windows program (not yet tried on Windows): one folder that runs as it
# is unpacked, packed as a ZIP (cpack -G ZIP) or an installer (cpack -G NSIS).
#   bin/tabrino.exe, Qt's libraries and plugins beside it (windeployqt)
#   share/tabrino/ the sounds and pictures (from assets/), fonts/ the faces
# The program finds share/tabrino from its own folder, and adds the fonts of
# share/tabrino/fonts at start: Windows has Impact but not the clock's
# seven-segment digits.

# A folder holding the font files to ship (DSEG7Classic-Regular.ttf and
# -Bold.ttf, RobotoCondensed-Regular.ttf and -Bold.ttf, all under the SIL
# Open Font License or Apache 2.0); empty, none are shipped and the clock
# draws in whatever face Windows falls back on.
set(TABRINO_WINDOWS_FONTS "" CACHE PATH "Folder with the font files the Windows program ships")
if(TABRINO_WINDOWS_FONTS)
  install(DIRECTORY ${TABRINO_WINDOWS_FONTS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tabrino/fonts
          FILES_MATCHING PATTERN "*.ttf" PATTERN "*.otf")
endif()

# Qt's libraries, plugins, Spanish texts and the compiler's runtime gathered
# beside the program at install time, so also into what cpack packs.
find_program(TABRINO_WINDEPLOYQT windeployqt HINTS "${Qt6_DIR}/../../../bin" "${QT6_INSTALL_PREFIX}/bin")
if(TABRINO_WINDEPLOYQT)
  install(CODE "
    execute_process(COMMAND \"${TABRINO_WINDEPLOYQT}\" --release --translations es
                            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tabrino.exe\"
                    RESULT_VARIABLE deployed)
    if(NOT deployed EQUAL 0)
      message(FATAL_ERROR \"windeployqt failed: \${deployed}\")
    endif()")
else()
  message(WARNING "windeployqt not found: the installed program will lack Qt's libraries")
endif()
install(FILES copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME tabrino)
set(CPACK_PACKAGE_VENDOR "Tabrino de Hockey")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Marcador electrónico para hockey sobre patines")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tabrino de Hockey")
set(CPACK_PACKAGE_FILE_NAME "tabrino-${PROJECT_VERSION}-windows-x64")
# A menu entry for the program, named as the operator knows it.
set(CPACK_PACKAGE_EXECUTABLES tabrino "Tabrino de Hockey")
set(CPACK_NSIS_DISPLAY_NAME "Tabrino de Hockey")
set(CPACK_NSIS_PACKAGE_NAME "Tabrino de Hockey")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\tabrino.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/copyright)
set(CPACK_GENERATOR ZIP NSIS)
include(CPack)
