# 68000 code assembled at build time with the m68k binutils into a flat binary.
find_program(TORVEX_M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(TORVEX_M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)

# torvex_m68k_binary(SOURCE file.s OUTPUT file.bin [BARE_REGISTERS] [DEFINES NAME=VALUE ...]
#                    [DEPENDS files])
# Sources are assembled in their own folder, so that `.include` finds the files beside them.
# BARE_REGISTERS: registers are written without the `%` prefix (no symbol may then be named like
# one).
function(torvex_m68k_binary)
  cmake_parse_arguments(A "BARE_REGISTERS" "SOURCE;OUTPUT" "DEFINES;DEPENDS" ${ARGN})
  get_filename_component(source ${A_SOURCE} ABSOLUTE)
  get_filename_component(source_dir ${source} DIRECTORY)
  set(flags)
  if(A_BARE_REGISTERS)
    list(APPEND flags --register-prefix-optional)
  endif()
  foreach(define ${A_DEFINES})
    list(APPEND flags --defsym ${define})
  endforeach()
  add_custom_command(
    OUTPUT ${A_OUTPUT}
    COMMAND ${TORVEX_M68K_AS} -m68000 --pcrel -I ${source_dir} ${flags} -o ${A_OUTPUT}.o
            ${source}
    COMMAND ${TORVEX_M68K_OBJCOPY} -O binary ${A_OUTPUT}.o ${A_OUTPUT}
    DEPENDS ${source} ${A_DEPENDS}
    COMMENT "Assembling ${A_SOURCE}"
    VERBATIM)
endfunction()

# torvex_embed_binary(INPUT file.bin OUTPUT file.cpp SYMBOL name): a C++ array in namespace engine.
function(torvex_embed_binary)
  cmake_parse_arguments(A "" "INPUT;OUTPUT;SYMBOL" "" ${ARGN})
  add_custom_command(
    OUTPUT ${A_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${A_INPUT} -DOUTPUT=${A_OUTPUT} -DSYMBOL=${A_SYMBOL}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_binary.cmake
    DEPENDS ${A_INPUT} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_binary.cmake
    VERBATIM)
endfunction()
