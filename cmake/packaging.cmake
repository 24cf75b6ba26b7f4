# The Windows packages, both holding the program, its picture folder beside
# it and a short read-me for players:
# - a zip that a player unpacks into a folder of its own;
# - a setup program (NSIS, packaging/velmoland.nsi) that installs for
#   everyone into Program Files\Velmoland, only for the player into the
#   user's own programs folder, or over the copy already installed, adds a
#   Start-menu folder, a desktop shortcut and an entry in Add/Remove
#   Programs, and whose uninstaller takes away what it put there and
#   nothing else (the leaderboard in the player's local application data
#   stays).
# `cmake --build build --target package` makes build/Velmoland-1.2.0-win32.zip,
# build/Velmoland-1.2.0-win32-setup.exe (when makensis is found) and
# build/SHA256SUMS.
#
# The packages never carry the program of this build tree, whose
# configuration suits the tests: the target builds the player's program
# first, optimised and stripped, in a build tree of its own (build/player/),
# and packs that one. Two builds of one commit give the same bytes wherever
# and whenever they run (see cmake/player-build.cmake and
# cmake/make-packages.cmake).

if(NOT TARGET Velmoland)
  return()
endif()

if(VELMO_PLAYER_BUILD)
  include("${CMAKE_CURRENT_LIST_DIR}/player-build.cmake")
  return()
endif()

find_program(VELMO_MAKENSIS makensis)
if(NOT VELMO_MAKENSIS)
  message(STATUS "makensis not found: the package target makes the zip only")
endif()

set(VELMO_PLAYER_BUILD_DIR "${PROJECT_BINARY_DIR}/player")
set(player_configure
  "${CMAKE_COMMAND}" -S "${PROJECT_SOURCE_DIR}" -B "${VELMO_PLAYER_BUILD_DIR}"
  -G "${CMAKE_GENERATOR}" -DCMAKE_BUILD_TYPE=Release -DVELMOLAND_TESTS=OFF -DVELMO_PLAYER_BUILD=ON)
if(CMAKE_GENERATOR_PLATFORM)
  list(APPEND player_configure -A "${CMAKE_GENERATOR_PLATFORM}")
endif()
foreach(setting IN ITEMS CMAKE_TOOLCHAIN_FILE CMAKE_MAKE_PROGRAM)
  if(${setting})
    list(APPEND player_configure "-D${setting}=${${setting}}")
  endif()
endforeach()

# Generators of several configurations put each in a folder of its own.
set(player_exe "${VELMO_PLAYER_BUILD_DIR}/Velmoland.exe")
if(CMAKE_CONFIGURATION_TYPES)
  set(player_exe "${VELMO_PLAYER_BUILD_DIR}/Release/Velmoland.exe")
endif()

# A tree first configured when CPack made the packages still holds CPack's
# files, and CMake keeps the name "package" for CPack while they are there.
file(REMOVE "${PROJECT_BINARY_DIR}/CPackConfig.cmake" "${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake")
# No DEPENDS on the tree's own targets: the package needs none of them, and
# the player's tree knows its own sources.
add_custom_target(package
  COMMAND ${player_configure}
  COMMAND "${CMAKE_COMMAND}" --build "${VELMO_PLAYER_BUILD_DIR}" --target Velmoland --config Release
  COMMAND "${CMAKE_COMMAND}"
    "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DPLAYER_EXE=${player_exe}"
    "-DOUTPUT_DIR=${PROJECT_BINARY_DIR}"
    "-DVERSION=${PROJECT_VERSION}"
    "-DMAKENSIS=${VELMO_MAKENSIS}"
    -P "${PROJECT_SOURCE_DIR}/cmake/make-packages.cmake"
  COMMENT "Building the player's Velmoland.exe and packing it"
  USES_TERMINAL
  VERBATIM)
