# osmeDLL.dll: the engine core (torvex_player) behind the exports.
set(dll_dir ${PROJECT_SOURCE_DIR}/engine/dll)

# The engine core is compiled for size in this build, where the DLL is its only shipped user;
# -Os changes no emulated result.
torvex_linked_targets(torvex_player core_targets)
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

add_library(osmeDLL SHARED ${dll_dir}/dll_entry.cpp ${dll_dir}/exports.cpp
                           ${dll_dir}/playback.cpp ${dll_dir}/sound_output.cpp
                           ${dll_dir}/tune_file.cpp ${dll_dir}/runtime.cpp ${dll_dir}/osme.def)
add_dependencies(osmeDLL dsound_ordinal)
# The shipped list of exports is the link's own, so the two cannot part; the link also writes
# the import library that programs link against (bin/libosme.a).
set_target_properties(osmeDLL PROPERTIES PREFIX "" IMPORT_PREFIX lib IMPORT_SUFFIX .a
                      ARCHIVE_OUTPUT_NAME osme ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
target_compile_definitions(osmeDLL PRIVATE OSME_BUILDING_DLL)
target_compile_options(osmeDLL PRIVATE -Os -fno-exceptions -fno-rtti -fno-threadsafe-statics
                       -fno-unwind-tables -fno-asynchronous-unwind-tables -ffunction-sections)
# No start files: no TLS directory or callbacks, which an in-memory loader does not run. Nothing
# in the DLL throws, so no unwinder is linked and no frame tables are kept.
target_link_options(osmeDLL PRIVATE -nostartfiles -Wl,--entry,_DllEntry@12
                    -Wl,--image-base,0x10000000 -Wl,--gc-sections
                    -Wl,-T,${dll_dir}/no_frame_tables.ld)
set_property(TARGET osmeDLL APPEND PROPERTY LINK_DEPENDS ${dll_dir}/no_frame_tables.ld)
target_link_libraries(osmeDLL PRIVATE torvex_runtime_hooks torvex_osme_core torvex_player
                      ${dsound_ordinal} user32 kernel32)
