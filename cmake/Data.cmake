# Demo data: data/ (with the .bpp files made from its biped sources) is packed into oxrdata.arc
# beside the executable, all but config.ini, which is copied beside it (read from there, so a
# player's change to it takes effect: an archived copy would win); the localisation sources (data/localization/*.txt) become
# localization/<language>.bin files on disk, where the game reads them before any archive is
# mounted; the cursors (listed on disk) and the video clips (read from disk only) are copied
# there too.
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

# The biped animation sources (data/anim/*.sbp, data/bganim/*.sbp) become .bpp files in
# gen_data/, which is packed beside data/; biped_demo.pak packs the same files the way a pack
# on disk would hold them (tests and fuzzing start from it; the game does not read it).
file(GLOB VT_BIPED_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/anim/*.sbp
     ${CMAKE_SOURCE_DIR}/data/bganim/*.sbp)
set(VT_BIPED_OUTPUTS)
foreach(src ${VT_BIPED_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(folder ${dir} NAME)
  string(TOLOWER "${folder}/${name}.bpp" out)
  list(APPEND VT_BIPED_OUTPUTS ${CMAKE_BINARY_DIR}/gen_data/${out})
endforeach()
set(VT_GEN_DATA_DIR ${CMAKE_BINARY_DIR}/gen_data)
add_custom_command(OUTPUT ${VT_BIPED_OUTPUTS} ${CMAKE_BINARY_DIR}/biped_demo.pak
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VT_GEN_DATA_DIR}
  COMMAND bipedconv --pak ${CMAKE_BINARY_DIR}/biped_demo.pak ${CMAKE_SOURCE_DIR}/data
          ${VT_GEN_DATA_DIR}
  DEPENDS bipedconv ${VT_BIPED_SOURCES} ${CMAKE_SOURCE_DIR}/data/anim/rig.lua
  COMMENT "Converting the biped animations")

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/oxrdata.arc
  COMMAND arctool pack --keys --except config.ini ${CMAKE_SOURCE_DIR}/data ${VT_GEN_DATA_DIR}
          ${CMAKE_BINARY_DIR}/oxrdata.arc
  DEPENDS arctool ${VT_DATA_FILES} ${VT_BIPED_OUTPUTS}
  COMMENT "Packing data/ and the generated data into oxrdata.arc")

set(VT_CURSOR_OUTPUTS)
foreach(folder cursors video)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${folder}/*)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME)
    set(out ${CMAKE_BINARY_DIR}/${folder}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      DEPENDS ${src})
    list(APPEND VT_CURSOR_OUTPUTS ${out})
  endforeach()
endforeach()

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/config.ini
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/config.ini ${CMAKE_BINARY_DIR}/config.ini
  DEPENDS ${CMAKE_SOURCE_DIR}/data/config.ini)
list(APPEND VT_CURSOR_OUTPUTS ${CMAKE_BINARY_DIR}/config.ini)

add_custom_target(demo_data ALL DEPENDS ${CMAKE_BINARY_DIR}/oxrdata.arc ${CMAKE_BINARY_DIR}/biped_demo.pak
                  ${VT_LANG_OUTPUTS}
                  ${VT_CURSOR_OUTPUTS})
