# Precompiled headers shared by every C++ target of ours.
#
# Nearly every source reaches nlohmann-json through the component declarations, fmt through
# the log and the standard library everywhere; parsing them was about half of a source's
# compile time. Two headers are built once per build directory and reused by all targets:
# lintas_pch for the game, the tools and the benchmarks, lintas_test_pch (the same plus
# GoogleTest) for the test programs. GCC refuses a precompiled header whose macros or code
# options differ from the user's, so the users link fmt (its FMT_SHARED) as the bases do,
# and targets built with other options (the fuzz targets) keep parsing the headers.

function(lintas_pch_base name)
  cmake_parse_arguments(ARG "" "HEADER" "DEPS" ${ARGN})
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_base.cpp)
  target_link_libraries(${name} PUBLIC fmt::fmt nlohmann_json::nlohmann_json ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/${ARG_HEADER})
  lintas_warnings(${name})
endfunction()

lintas_pch_base(lintas_pch HEADER pch.h)
lintas_pch_base(lintas_test_pch HEADER test_pch.h DEPS GTest::gtest)

# Test programs take the header with GoogleTest, everything else the plain one.
function(lintas_use_pch target)
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^(fuzz_|lintas_pch|lintas_test_pch)")
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  if(NOT _sources)
    return()
  endif()
  if(target MATCHES "^test_" OR target STREQUAL "lintas_test_main")
    target_link_libraries(${target} PRIVATE GTest::gtest fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM lintas_test_pch)
  else()
    target_link_libraries(${target} PRIVATE fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM lintas_pch)
  endif()
endfunction()

# Every target defined under `dir` and its subfolders.
function(lintas_use_pch_below dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target ${_targets})
    lintas_use_pch(${_target})
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_subdir ${_subdirs})
    lintas_use_pch_below(${_subdir})
  endforeach()
endfunction()
