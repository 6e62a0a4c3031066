# The libFuzzer executable, defined inside the clang build of this folder's CMakeLists.txt.
add_executable(load_render_fuzz ${CMAKE_CURRENT_LIST_DIR}/load_render_fuzz.cpp)
target_link_libraries(load_render_fuzz PRIVATE torvex_player)
target_link_options(load_render_fuzz PRIVATE -fsanitize=fuzzer)
