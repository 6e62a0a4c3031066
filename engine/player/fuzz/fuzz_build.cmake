# From the main host build: when clang is at hand, build the fuzz target with it and give CTest
# a short bounded run seeded with the test tunes and the corpus (new inputs go to the build tree).
find_program(TORVEX_CLANGXX clang++)
find_program(TORVEX_CLANG clang)
set(fuzz_probe_ok FALSE)
if(TORVEX_CLANGXX AND TORVEX_CLANG)
  # clang without its libFuzzer runtime cannot link the target: try once at configure time.
  set(probe ${CMAKE_BINARY_DIR}/fuzz_probe.cpp)
  file(WRITE ${probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int "
                      "LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${TORVEX_CLANGXX} -fsanitize=fuzzer ${probe} -o ${probe}.out
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(fuzz_probe_ok TRUE)
  endif()
endif()
if(fuzz_probe_ok)
  include(ExternalProject)
  set(fuzz_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
  ExternalProject_Add(engine_fuzz
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS -G Ninja -DCMAKE_C_COMPILER=${TORVEX_CLANG} -DCMAKE_CXX_COMPILER=${TORVEX_CLANGXX}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${fuzz_dir} --target load_render_fuzz
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  add_dependencies(engine_fuzz player_test_tunes)
  set(fuzz_exe ${fuzz_dir}/engine/player/load_render_fuzz)
  file(MAKE_DIRECTORY ${fuzz_dir}/found)
  set(seeds ${CMAKE_BINARY_DIR}/engine/player/tests/tunes)
  if(EXISTS ${TORVEX_CORPUS_DIR}/sndh)
    list(APPEND seeds ${TORVEX_CORPUS_DIR}/sndh)
  endif()
  add_test(NAME engine_fuzz_short
           COMMAND ${fuzz_exe} -max_total_time=20 -seed=1 -rss_limit_mb=2048 -timeout=25
                   ${fuzz_dir}/found ${seeds})
endif()
