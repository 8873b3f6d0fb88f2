# Configures the program with the tests and the benchmarks left out, on a
# machine where GoogleTest, Qt Test and Google Benchmark are taken to be
# missing, and checks that the build it gives makes the program and asks
# for none of the test tools (nor the X test library); that, given no
# build type as there, the build is optimised (Release), and its libraries
# without windows compile without a warning; and that a build type that is
# given is kept.
# Run with -DSOURCE_DIR=<checkout> -DWORK_DIR=<an empty folder to use>.
file(REMOVE_RECURSE "${WORK_DIR}")
# No build type is given, not even through the environment, from which
# CMake takes one on a first configure.
unset(ENV{CMAKE_BUILD_TYPE})
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}"
          -DORVAMIS_BUILD_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
  RESULT_VARIABLE configured
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The program alone does not configure:\n${output}")
endif()

file(STRINGS "${WORK_DIR}/CMakeCache.txt" asked REGEX "^(GTest|GTEST|benchmark|Qt6Test|XCB_XTEST|ORVAMIS_BUILD_BENCHMARKS)[A-Za-z_]*:")
foreach(entry IN LISTS asked)
  if(NOT entry MATCHES "^ORVAMIS_BUILD_BENCHMARKS")
    message(FATAL_ERROR "The program alone still looks for a test tool: ${entry}")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --target help
  RESULT_VARIABLE listed OUTPUT_VARIABLE targets ERROR_VARIABLE targets)
if(NOT listed EQUAL 0 OR NOT targets MATCHES "\\.\\.\\. orvamis\n")
  message(FATAL_ERROR "The build of the program alone has no target orvamis:\n${targets}")
endif()
if(targets MATCHES "tst_|_tests|orvamis_bench")
  message(FATAL_ERROR "The build of the program alone still makes tests or benchmarks:\n${targets}")
endif()

# The build type in the cache of the build.
function(read_build_type out)
  file(STRINGS "${WORK_DIR}/CMakeCache.txt" entry REGEX "^CMAKE_BUILD_TYPE:[A-Z]+=")
  string(REGEX REPLACE "^CMAKE_BUILD_TYPE:[A-Z]+=" "" build_type "${entry}")
  set(${out} "${build_type}" PARENT_SCOPE)
endfunction()
# Configures the same build again with the given arguments and expects the
# build type the cache then holds.
function(expect_build_type expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" ${ARGN}
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The program alone does not configure with '${ARGN}':\n${output}")
  endif()
  read_build_type(build_type)
  if(NOT build_type STREQUAL expected)
    message(FATAL_ERROR "A configure with '${ARGN}' gives the build type \"${build_type}\", not \"${expected}\"")
  endif()
endfunction()

# The configure above gave no build type: the build is optimised.
read_build_type(build_type)
if(NOT build_type STREQUAL "Release")
  message(FATAL_ERROR "Without a build type the program alone builds as \"${build_type}\", not Release")
endif()
file(STRINGS "${WORK_DIR}/CMakeCache.txt" release_flags REGEX "^CMAKE_CXX_FLAGS_RELEASE:")
string(REGEX REPLACE "^[^=]*=" "" release_flags "${release_flags}")
file(READ "${WORK_DIR}/compile_commands.json" commands)
string(REGEX MATCH "\"command\": \"[^\"]*shell/main\\.cpp\"" main_command "${commands}")
string(FIND "${main_command}" " ${release_flags} " at)
if(release_flags STREQUAL "" OR at EQUAL -1)
  message(FATAL_ERROR "The program is not compiled with the Release flags \"${release_flags}\":\n${main_command}")
endif()

# The optimised build gives no warning: GCC's inlining there brings out
# warnings (-Wrestrict on short strings put into others) that the less
# optimised build of the tests never shows. The libraries without windows,
# where the program's text and number handling lives, are built; the
# windows and the tests would take minutes more.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --target appfile
  RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT built EQUAL 0 OR output MATCHES "warning:")
  message(FATAL_ERROR "The libraries without windows do not build without warnings as Release:\n${output}")
endif()

# A build type that is given is kept: None, as packaging tools pass it,
# also through a later configure that gives none.
expect_build_type(None -DCMAKE_BUILD_TYPE=None)
expect_build_type(None)
expect_build_type(Debug -DCMAKE_BUILD_TYPE=Debug)
# An empty one is none: CMake itself writes it when none is given.
expect_build_type(Release -DCMAKE_BUILD_TYPE=)
file(REMOVE_RECURSE "${WORK_DIR}")
