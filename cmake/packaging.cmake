# The Windows package: one zip that a player unpacks into a folder of its
# own, holding the program, its picture folder beside it (the program looks
# for "images_games" inside its working folder) and a short read-me.
# `cmake --build build --target package` makes build/Velmoland-1.2.0-win32.zip.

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
set(CPACK_PACKAGE_NAME Velmoland)
set(CPACK_PACKAGE_VENDOR "Velmo Games")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velmoland, a small platform game for Windows")
set(CPACK_PACKAGE_FILE_NAME "Velmoland-${PROJECT_VERSION}-win32")
# Everything lands in one folder named like the zip, so unpacking "here"
# scatters nothing.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
