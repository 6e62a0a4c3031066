# The sound chips of the STE; included from this folder's CMakeLists.txt.
add_library(torvex_st_sound STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ym2149.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ym2149_mix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dma_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/microwire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resampler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resampler_kernel.cpp)
target_include_directories(torvex_st_sound PUBLIC ${PROJECT_SOURCE_DIR})
torvex_optimise(torvex_st_sound)

if(BUILD_TESTING)
  torvex_test(torvex_st_sound_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ym2149_test.cpp
    LIBS torvex_st_sound)
endif()

if(benchmark_FOUND AND NOT TORVEX_WIN32)
  add_executable(torvex_sound_benchmark ${CMAKE_CURRENT_LIST_DIR}/sound_benchmark.cpp)
  target_link_libraries(torvex_sound_benchmark PRIVATE torvex_st_sound benchmark::benchmark)
  torvex_optimise(torvex_sound_benchmark)
endif()
