# Helpers shared by every module's CMakeLists.txt.

# Warnings are errors for our own code only.
function(lintas_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-missing-field-initializers)
  if(LINTAS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 misreports these inside the standard library once -O3 inlines it into our code;
    # they still show, they just do not stop the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=stringop-overflow -Wno-error=restrict
        -Wno-error=array-bounds -Wno-error=stringop-overread)
    endif()
  endif()
  # In a unity batch every source but the first counts as included, and GCC then warns about
  # a class whose member's type lives in the source's anonymous namespace (a coroutine's
  # frame, a pimpl) as if the class sat in a header shared between programs.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Line tables only in the optimised build with debug information: backtraces and sanitizer
# reports keep their files and lines, and full debug information was a third of the compile
# time. The Debug build (tools/build.sh --sanitize) keeps everything for stepping through.
add_compile_options("$<$<CONFIG:RelWithDebInfo>:-g1>")

if(LINTAS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument every library for coverage; the fuzz targets add the fuzzer's main.
if(LINTAS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# lintas_module(<name> DEPS <targets...>)
# A static library lintas_<name> from every .cpp in the calling folder.
function(lintas_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(lintas_${name} STATIC ${_src})
  target_include_directories(lintas_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(lintas_${name} PUBLIC ${ARG_DEPS})
  lintas_warnings(lintas_${name})
endfunction()

# lintas_game_module(<name> FOR <library> MACRO <macro> SOURCES <files...> DEPS <targets...>)
# A shared module lintas_<name> that <library> opens at first use (platform/core/game_module.h),
# so a start does not map the heavy libraries it links; <library> finds the build's copy through
# the compile definition <macro>.
function(lintas_game_module name)
  cmake_parse_arguments(ARG "" "FOR;MACRO" "SOURCES;DEPS" ${ARGN})
  add_library(lintas_${name} MODULE ${ARG_SOURCES})
  target_include_directories(lintas_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(lintas_${name} PRIVATE ${ARG_DEPS} fmt::fmt)
  set_target_properties(lintas_${name} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  lintas_warnings(lintas_${name})
  add_dependencies(${ARG_FOR} lintas_${name})
  target_compile_definitions(${ARG_FOR} PRIVATE ${ARG_MACRO}="$<TARGET_FILE:lintas_${name}>")
endfunction()

# lintas_test(<name> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable on the shared headless main; every test case is registered with
# CTest.
function(lintas_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} lintas_test_main)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  lintas_warnings(test_${name})
  if(LINTAS_SANITIZE)
    # The long console runs (a twenty-minute drive in traffic) take several times longer
    # under the sanitizers than ctest's default limit allows.
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 2400)
  else()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# lintas_bench(<name> SOURCES <files...> DEPS <targets...>)
function(lintas_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  lintas_warnings(bench_${name})
endfunction()

# lintas_fuzz(<name> SOURCES <files...> DEPS <targets...>)
# A libFuzzer target fuzz_<name>; built only with LINTAS_FUZZ=ON under clang.
function(lintas_fuzz name)
  if(NOT LINTAS_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  lintas_warnings(fuzz_${name})
endfunction()
