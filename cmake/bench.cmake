# The performance bench: a Windows program that drives the real game window
# in this process and prints figures. It is no test and is built only when
# asked for (scripts/bench does).
file(GLOB bench_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/bench/*.cpp")
if(bench_sources AND TARGET velmo_game)
  add_executable(velmo_bench ${bench_sources})
  # It counts its GDI objects as the leak tests do. Optimised, GCC takes the
  # TEB read of NtCurrentTeb (fs:[0x18]) for an index past an empty array;
  # the read is the one the header means.
  target_sources(velmo_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/gdi_counter.cpp")
  set_source_files_properties("${PROJECT_SOURCE_DIR}/tests/support/gdi_counter.cpp" PROPERTIES
    COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds>")
  # The program's own resources too: the sounds and icon the game loads, and
  # the manifest that picks the same controls as the game's.
  file(GLOB bench_resource_script CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*.rc")
  if(bench_resource_script)
    target_sources(velmo_bench PRIVATE ${bench_resource_script})
    target_include_directories(velmo_bench PRIVATE "${PROJECT_SOURCE_DIR}/resources")
  endif()
  target_link_libraries(velmo_bench PRIVATE velmo_game psapi)
  set_target_properties(velmo_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tools/bench")
endif()

# The floor the game is measured against (scripts/bench runs both): a window
# like the game's that does nothing but tick, built with the same settings.
set(bench_floor_source "${PROJECT_SOURCE_DIR}/tools/bench/floor/floor_main.cpp")
if(EXISTS "${bench_floor_source}")
  add_executable(velmo_bench_floor WIN32 "${bench_floor_source}")
  target_link_libraries(velmo_bench_floor PRIVATE velmo_build_options user32 gdi32)
  set_target_properties(velmo_bench_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tools/bench")
endif()
