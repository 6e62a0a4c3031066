# torvex_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest executable, one CTest test. In the win32 build the test is not run by that
# build's CTest: its path is written to wine-tests.txt, and the host build runs it under Wine.
function(torvex_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TORVEX_CORPUS_DIR="${TORVEX_CORPUS_DIR}"
                                             TORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(TORVEX_WIN32)
    set_property(GLOBAL APPEND PROPERTY TORVEX_WINE_TESTS "${name}=$<TARGET_FILE:${name}>")
  else()
    add_test(NAME ${name} COMMAND ${name})
    if(T_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
  endif()
endfunction()

# Code that must be fast even in the sanitizer build (the 68000 core, its conformance runner).
function(torvex_optimise target)
  if(NOT TORVEX_WIN32)
    target_compile_options(${target} PRIVATE -O2)
  endif()
endfunction()

# Runs the tests of one torvex_test executable as `count` CTest tests side by side, each taking
# every count-th case (GoogleTest's sharding).
function(torvex_test_shards name count)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=0")
  math(EXPR last "${count} - 1")
  foreach(shard RANGE 1 ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name})
    set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
                         "GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
