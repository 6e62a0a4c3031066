# osmeDLL.dll: the engine core (torvex_player) behind the exports.
set(dll_dir ${PROJECT_SOURCE_DIR}/engine/dll)

# The engine core is compiled for size in this build, where the DLL is its only shipped user:
# the DLL is kept under 180,736 bytes as far as it goes, and -Os changes no emulated result.
function(osme_core_targets target out)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  set(found ${target})
  foreach(link IN LISTS links)
    if(TARGET ${link})
      osme_core_targets(${link} below)
      list(APPEND found ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
osme_core_targets(torvex_player core_targets)
foreach(core IN LISTS core_targets)
  target_compile_options(${core} PRIVATE -Os)
endforeach()
set(dll_bin ${PROJECT_BINARY_DIR}/engine/dll)

# DirectSoundCreate is imported by its ordinal.
set(dsound_ordinal ${dll_bin}/libdsound_ordinal.a)
add_custom_command(OUTPUT ${dsound_ordinal}
  COMMAND i686-w64-mingw32-dlltool -d ${dll_dir}/dsound.def -l ${dsound_ordinal}
  DEPENDS ${dll_dir}/dsound.def)
add_custom_target(dsound_ordinal DEPENDS ${dsound_ordinal})

# Without the start files nothing hands the unwind tables to the unwinder, and the first C++
# exception (the 68000 core unwinds its address and bus errors so) would end the process. The
# compiler's frame-table objects go back in: crtbegin.o first (the tables' start and the code
# that registers them), crtend.o after every library (the tables' terminator, and a constructor
# that runs the registration). The tables hold pc-relative pointers, so they are registered
# where they lie, and the terminator must really come last.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=crtbegin.o
                OUTPUT_VARIABLE crtbegin OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=crtend.o
                OUTPUT_VARIABLE crtend OUTPUT_STRIP_TRAILING_WHITESPACE)
# The one shared library of this folder: the libraries the compiler would add go first, so that
# nothing it pulls in lands past the terminator.
string(APPEND CMAKE_CXX_CREATE_SHARED_LIBRARY
       " -Wl,--start-group -lstdc++ -lgcc_eh -lgcc -lwinpthread -lmoldname -lmingwex -lmsvcrt"
       " -lmingw32 -luser32 -lkernel32 -ladvapi32 -Wl,--end-group ${crtend}")

add_library(osmeDLL SHARED ${crtbegin} ${dll_dir}/dll_entry.cpp ${dll_dir}/exports.cpp
                           ${dll_dir}/playback.cpp ${dll_dir}/sound_output.cpp
                           ${dll_dir}/tune_file.cpp ${dll_dir}/runtime.cpp ${dll_dir}/osme.def)
add_dependencies(osmeDLL dsound_ordinal)
# The shipped list of exports is the link's own, so the two cannot part; the link also writes
# the import library that programs link against (bin/libosme.a).
set_target_properties(osmeDLL PROPERTIES PREFIX "" IMPORT_PREFIX lib IMPORT_SUFFIX .a
                      ARCHIVE_OUTPUT_NAME osme ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
target_compile_definitions(osmeDLL PRIVATE OSME_BUILDING_DLL)
target_compile_options(osmeDLL PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics)
# No start files: no TLS directory or callbacks, which an in-memory loader does not run.
target_link_options(osmeDLL PRIVATE -nostartfiles -Wl,--entry,_DllEntry@12
                    -Wl,--image-base,0x10000000)
target_link_libraries(osmeDLL PRIVATE torvex_osme_core torvex_player ${dsound_ordinal} user32
                      kernel32)
