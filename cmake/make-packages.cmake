# Run by the package target (cmake -P) once the player's program is built:
# packs it with the pictures and the read-me into the zip and the setup
# program, and writes their SHA-256 sums into SHA256SUMS beside them.
#   SOURCE_DIR  the repository root      PLAYER_EXE  the program to pack
#   OUTPUT_DIR  where the packages go    VERSION     the game's version
#   MAKENSIS    makensis, or empty for the zip alone
#
# The packages depend only on the files packed, never on where or when they
# were made:
# - every file in them bears one time, SOURCE_DATE_EPOCH from the
#   environment or else the time of the commit the sources come from;
# - the files follow one fixed order (sorted by name), and the zip holds no
#   owner, access or creation time;
# - every staged file gets the same permissions whatever the checkout gave
#   the sources (a umask of 0077, a file made read-only), since the zip
#   records them;
# - the setup program stores no file times at all (SetDateSave off) and
#   lists its files one by one in that order, never as a folder read back.

foreach(setting IN ITEMS SOURCE_DIR PLAYER_EXE OUTPUT_DIR VERSION)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "make-packages: ${setting} is not set")
  endif()
endforeach()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  find_program(git_program git)
  if(git_program)
    execute_process(COMMAND "${git_program}" -C "${SOURCE_DIR}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  # A zip cannot hold a time before 1980; this one is as good as any fixed one.
  message(STATUS "make-packages: no SOURCE_DATE_EPOCH and no commit: the files bear 1 January 1980")
  set(epoch 315532800)
endif()

set(name "Velmoland-${VERSION}-win32")
set(stage "${OUTPUT_DIR}/package-stage")
set(folder "${stage}/${name}")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${folder}/images_games")

file(COPY "${PLAYER_EXE}" DESTINATION "${folder}")
# Notepad of older Windows wants CR LF line ends.
configure_file("${SOURCE_DIR}/packaging/README-players.txt" "${folder}/README-players.txt"
  @ONLY NEWLINE_STYLE CRLF)
file(GLOB pictures RELATIVE "${SOURCE_DIR}/images_games" "${SOURCE_DIR}/images_games/*.bmp")
list(SORT pictures)
foreach(picture IN LISTS pictures)
  file(COPY "${SOURCE_DIR}/images_games/${picture}" DESTINATION "${folder}/images_games")
endforeach()
# One set of permissions for all, set on the staged copies once they are
# all there, so that no way of copying can carry a source's mode along.
file(CHMOD_RECURSE "${stage}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The files as the packages hold them, in their order.
set(files README-players.txt Velmoland.exe)
foreach(picture IN LISTS pictures)
  list(APPEND files "images_games/${picture}")
endforeach()

# --- the zip: everything in one folder named like it, so unpacking "here"
# scatters nothing.
set(zip "${OUTPUT_DIR}/${name}.zip")
file(REMOVE "${zip}")
set(zip_list "")
foreach(file IN LISTS files)
  string(APPEND zip_list "${name}/${file}\n")
endforeach()
file(WRITE "${stage}/zip-list.txt" "${zip_list}")
find_program(zip_program zip)
find_program(touch_program touch)
if(zip_program AND touch_program)
  list(TRANSFORM files PREPEND "${folder}/" OUTPUT_VARIABLE staged)
  execute_process(COMMAND "${touch_program}" -d "@${epoch}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
  # -X leaves out owner and the extra times, -D folder entries; the time in
  # the entries is local time, so the zone is fixed too.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
      "${zip_program}" -q -X -D -9 "${zip}" -@
    INPUT_FILE "${stage}/zip-list.txt" WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
else()
  message(STATUS "make-packages: zip or touch missing: the zip is made by CMake and bears this machine's owner and times")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip --files-from=zip-list.txt
    WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
endif()
set(packages "${zip}")

# --- the setup program.
if(MAKENSIS)
  set(install_lines "")
  set(uninstall_lines "")
  set(current_folder "none yet")
  foreach(file IN LISTS files)
    get_filename_component(subfolder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    if(NOT subfolder STREQUAL current_folder)
      set(current_folder "${subfolder}")
      set(output_path "$INSTDIR")
      if(subfolder)
        string(REPLACE "/" "\\" windows_subfolder "${subfolder}")
        string(APPEND output_path "\\${windows_subfolder}")
      endif()
      string(APPEND install_lines "  SetOutPath \"${output_path}\"\n")
    endif()
    string(APPEND install_lines "  File \"\${STAGE}\\${windows_file}\"\n")
    string(APPEND uninstall_lines "  Delete \"$INSTDIR\\${windows_file}\"\n")
  endforeach()
  file(WRITE "${stage}/files.nsh"
    "; The packed files, written by cmake/make-packages.cmake.\n"
    "!macro VELMO_INSTALL_FILES\n${install_lines}!macroend\n"
    "!macro VELMO_UNINSTALL_FILES\n${uninstall_lines}!macroend\n")
  set(setup "${OUTPUT_DIR}/${name}-setup.exe")
  file(REMOVE "${setup}")
  set(licence_define "")
  if(EXISTS "${SOURCE_DIR}/LICENSE.txt")
    set(licence_define "-DLICENCE=${SOURCE_DIR}/LICENSE.txt")
  endif()
  # The home page the game's menu opens, for the Add/Remove entry.
  file(STRINGS "${SOURCE_DIR}/velmo/game_texts.h" home_page_line REGEX "homePageAddress = \"[^\"]+\"")
  string(REGEX REPLACE ".*homePageAddress = \"([^\"]+)\".*" "\\1" home_page "${home_page_line}")
  if(NOT home_page MATCHES "^https?://")
    message(FATAL_ERROR "make-packages: no home page address in velmo/game_texts.h")
  endif()
  execute_process(COMMAND "${MAKENSIS}" -V2 -INPUTCHARSET UTF8
      "-DVERSION=${VERSION}" "-DSTAGE=${folder}" "-DFILES=${stage}/files.nsh"
      "-DPACKAGING=${SOURCE_DIR}/packaging" "-DICON=${SOURCE_DIR}/resources/velmoland.ico"
      "-DOUTFILE=${setup}" "-DHOME_PAGE=${home_page}" ${licence_define}
      "${SOURCE_DIR}/packaging/velmoland.nsi"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS "${setup}")
    message(FATAL_ERROR "make-packages: makensis failed (${status})")
  endif()
  list(APPEND packages "${setup}")
endif()

# --- the sums, in the form that `sha256sum -c` reads.
set(sums "")
foreach(package IN LISTS packages)
  file(SHA256 "${package}" sum)
  get_filename_component(package_name "${package}" NAME)
  string(APPEND sums "${sum}  ${package_name}\n")
endforeach()
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${sums}")
foreach(package IN LISTS packages)
  message(STATUS "make-packages: ${package}")
endforeach()
