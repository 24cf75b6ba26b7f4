# The program as players get it: the build tree that the package target
# configures (Release, no tests) adds these settings so that two builds of
# one commit give the same bytes, whatever folder they ran in and whenever.
# - No debug information, and no symbols: stripped at link time.
# - No build folder in any file: stripping takes the debug information,
#   and the compiler writes source and build paths relative to their roots,
#   should an assert message or a __FILE__ ever stay in a Release build.
# - No link time in the PE header (GNU ld stamps it by default; MSVC's
#   /Brepro writes a hash of the contents instead).
if(MSVC)
  target_compile_options(velmo_build_options INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:/Brepro>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:/pathmap:${PROJECT_SOURCE_DIR}=.>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:/pathmap:${PROJECT_BINARY_DIR}=.>")
  target_link_options(Velmoland PRIVATE /Brepro)
else()
  # windres knows no such flag.
  target_compile_options(velmo_build_options INTERFACE
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")
  target_link_options(Velmoland PRIVATE -s -Wl,--no-insert-timestamp)
endif()
