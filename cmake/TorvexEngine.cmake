# torvex_engine_core(TARGET): TARGET and every library of ours that it links, compiled as the
# engine core is: no exceptions (a group 0 fault unwinds by the 68000 core's own means), no
# run-time type information and no locks around function-local statics. The sanitizer build
# keeps the type information, which its dynamic type checks read; the win32 build refuses any
# use of it. In the win32 build, where the engine DLL is their only shipped user, also no unwind
# tables and one section per function, so that the DLL's link drops what nothing calls. Data
# keep their sections: one per datum would move the zeroed dispatch table into initialised data.
function(torvex_linked_targets target out)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  set(found ${target})
  foreach(link IN LISTS links)
    if(TARGET ${link})
      torvex_linked_targets(${link} below)
      list(APPEND found ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(torvex_engine_core target)
  torvex_linked_targets(${target} core)
  foreach(t IN LISTS core)
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    target_compile_options(${t} PRIVATE -fno-exceptions -fno-threadsafe-statics)
    if(NOT TORVEX_SANITIZE)
      target_compile_options(${t} PRIVATE -fno-rtti)
    endif()
    if(TORVEX_WIN32)
      target_compile_options(${t} PRIVATE -fno-unwind-tables -fno-asynchronous-unwind-tables
                                          -ffunction-sections)
    endif()
  endforeach()
endfunction()
