# Helpers that keep each folder's CMakeLists.txt to a few lines.

# tb_add_subdirectories([EXCEPT folder ...])
# Adds every immediate child folder of the current source folder that has a
# CMakeLists.txt, so a new module needs no edit of its parent; the folders
# after EXCEPT are left to the caller.
function(tb_add_subdirectories)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  if(ARG_EXCEPT)
    list(REMOVE_ITEM children ${ARG_EXCEPT})
  endif()
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tb_add_module(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per module; headers are included as "module/File.h"
# relative to src/.
function(tb_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(tb_${name} STATIC ${ARG_SOURCES})
  target_include_directories(tb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tb_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tb_add_test(NAME SOURCES ... [DEPS ...])
# One GoogleTest executable per module, registered test by test with ctest.
function(tb_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} tb_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(test_${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TB_SOURCE_DIR=${PROJECT_SOURCE_DIR};TB_BINARY_DIR=${PROJECT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# tb_add_benchmark(NAME SOURCES ... [DEPS ...])
function(tb_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# tb_add_fuzzer(NAME SOURCES ... [DEPS ...])
# One libFuzzer program, fuzz_NAME; the target "fuzzers" builds them all (and
# only what they need, not the apps).
function(tb_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers fuzz_${name})
endfunction()

# tb_stage_folder(TARGET SOURCE_DIR DEST_DIR)
# Copies every file below SOURCE_DIR (but its CMakeLists.txt) to DEST_DIR in
# the build tree, as the install puts them, in a target built by default.
# Each file is one copy step that reruns when the file changes; the glob is
# checked again at every build, so a new file needs no configure run.
function(tb_stage_folder target source dest)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
  list(FILTER files EXCLUDE REGEX "^CMakeLists\\.txt$")
  set(copies)
  foreach(file IN LISTS files)
    get_filename_component(folder ${dest}/${file} DIRECTORY)
    add_custom_command(
      OUTPUT ${dest}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${source}/${file} ${dest}/${file}
      DEPENDS ${source}/${file}
      COMMENT "Staging ${file}"
      VERBATIM)
    list(APPEND copies ${dest}/${file})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()
