# Read by cpack once for each generator it runs.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
  # The installer picks the folder itself (Program Files\Velmoland or the
  # player's choice); files go straight into it.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
