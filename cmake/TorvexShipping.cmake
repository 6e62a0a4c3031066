# torvex_shipped(TARGET ...)
# Size over speed for the code that ships inside TorvexCD153.exe (win32 build only): small code,
# one section per function and datum so that the link can drop what nothing calls, and no
# exception or unwind tables (nothing in it throws or catches). Statics need no lock: only the
# program thread runs this code. The GoogleTest programs that link these libraries keep their
# own exceptions; none passes through this code.
function(torvex_shipped)
  if(NOT TORVEX_WIN32)
    return()
  endif()
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Os -ffunction-sections -fdata-sections
                                             -fno-exceptions -fno-asynchronous-unwind-tables
                                             -fno-unwind-tables -fno-threadsafe-statics)
  endforeach()
endfunction()
