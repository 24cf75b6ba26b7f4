# The settings every target of ours shares: include paths from the repository
# root, the Windows version, C++17 and the warnings we keep clean of.
add_library(velmo_build_options INTERFACE)
target_include_directories(velmo_build_options INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_features(velmo_build_options INTERFACE cxx_std_17)
target_compile_definitions(velmo_build_options INTERFACE
  _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX
  $<$<CXX_COMPILER_ID:MSVC>:_CRT_SECURE_NO_WARNINGS>)
# Narrow texts are bytes of the Windows ANSI code page while the sources are
# UTF-8, so a literal like "°" must come out as one byte.
# A warning fails the build, in every configuration: GCC warns of other
# things once it optimises (a Release build), so both are kept clean.
if(MSVC)
  set(velmo_compile_flags /W3 /WX /source-charset:utf-8 /execution-charset:.1252)
else()
  set(velmo_compile_flags -Wall -Wextra -Werror -finput-charset=UTF-8 -fexec-charset=CP1252)
endif()
# Resource scripts get none of them: windres knows no warning flags.
target_compile_options(velmo_build_options INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:${velmo_compile_flags}>")

# Makes the layer library NAME from the .cpp files of the calling folder,
# leaving out those named after EXCLUDE, and links it PUBLIC to LINKS. A
# folder without sources yet gives an interface library, so the layers above
# it still configure and link.
function(velmo_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC velmo_build_options ${arg_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE velmo_build_options ${arg_LINKS})
  endif()
endfunction()
