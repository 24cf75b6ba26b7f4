# The Windows packages, both holding the program, its picture folder beside
# it and a short read-me for players:
# - a zip that a player unpacks into a folder of its own;
# - a setup program (NSIS) that installs into Program Files\Velmoland, adds a
#   Start-menu shortcut and an entry in Add/Remove Programs, and whose
#   uninstaller takes away what it put there and nothing else (the
#   leaderboard in the player's local application data stays).
# `cmake --build build --target package` makes build/Velmoland-1.2.0-win32.zip
# and build/Velmoland-1.2.0-win32-setup.exe; the setup program needs makensis.

if(NOT TARGET Velmoland)
  return()
endif()

install(TARGETS Velmoland RUNTIME DESTINATION .)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/images_games/" DESTINATION images_games
  FILES_MATCHING PATTERN "*.bmp")

# Notepad of older Windows wants CR LF line ends.
set(players_readme "${PROJECT_BINARY_DIR}/packaging/README-players.txt")
configure_file("${PROJECT_SOURCE_DIR}/packaging/README-players.txt" "${players_readme}"
  @ONLY NEWLINE_STYLE CRLF)
install(FILES "${players_readme}" DESTINATION .)

set(CPACK_GENERATOR ZIP)
find_program(VELMO_MAKENSIS makensis)
if(VELMO_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
else()
  message(STATUS "makensis not found: the package target makes the zip only")
endif()
set(CPACK_PACKAGE_NAME Velmoland)
set(CPACK_PACKAGE_VENDOR "Velmo Games")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velmoland, a small platform game for Windows")
set(CPACK_PACKAGE_FILE_NAME "Velmoland-${PROJECT_VERSION}-win32")
# Everything in the zip lands in one folder named like it, so unpacking
# "here" scatters nothing. The per-generator file turns this off for the
# setup program and gives it its own name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_SOURCE_GENERATOR "")
# Values reach cpack as they are written here, quotes and backslashes of
# the NSIS lines below included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/packaging-per-generator.cmake")

# The setup program.
set(CPACK_NSIS_EXECUTABLE "${VELMO_MAKENSIS}")
set(CPACK_NSIS_PACKAGE_NAME Velmoland)
set(CPACK_NSIS_DISPLAY_NAME Velmoland)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmoland)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velmoland)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/velmoland.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/velmoland.ico")
# Add/Remove Programs shows the icon built into the program.
set(CPACK_NSIS_INSTALLED_ICON_NAME Velmoland.exe)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# The shortcut's working folder is the output path when it is made: the
# install folder, where the pictures lie.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Velmoland.lnk" "$INSTDIR\Velmoland.exe" "" "$INSTDIR\Velmoland.exe" 0
]=])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  Delete "$SMPROGRAMS\$MUI_TEMP\Velmoland.lnk"
]=])
include(CPack)
