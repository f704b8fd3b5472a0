# Demo data: data/ is packed into oxrdata.arc beside the executable; the localisation sources
# (data/localization/*.txt) become localization/<language>.bin files on disk, where the game
# reads them before any archive is mounted; the cursors (listed on disk) and the splash clips
# (video is read from disk only) are copied there too.
file(GLOB_RECURSE VT_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
file(GLOB VT_LANG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/localization/*.txt)

set(VT_LANG_OUTPUTS)
foreach(src ${VT_LANG_SOURCES})
  get_filename_component(lang ${src} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/localization/${lang}.bin)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/localization
    COMMAND langbin ${src} ${out}
    DEPENDS langbin ${src}
    COMMENT "Writing localization/${lang}.bin")
  list(APPEND VT_LANG_OUTPUTS ${out})
endforeach()

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/oxrdata.arc
  COMMAND arctool pack --keys ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/oxrdata.arc
  DEPENDS arctool ${VT_DATA_FILES}
  COMMENT "Packing data/ into oxrdata.arc")

file(GLOB VT_DISK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/cursors/*
     ${CMAKE_SOURCE_DIR}/data/distro/*.avi)
set(VT_DISK_OUTPUTS)
foreach(src ${VT_DISK_SOURCES})
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/data ${src})
  set(out ${CMAKE_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src})
  list(APPEND VT_DISK_OUTPUTS ${out})
endforeach()

add_custom_target(demo_data ALL DEPENDS ${CMAKE_BINARY_DIR}/oxrdata.arc ${VT_LANG_OUTPUTS}
                  ${VT_DISK_OUTPUTS})
