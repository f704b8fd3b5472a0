# The game's data: data/ (with the .bpp files made from its biped sources) is packed into
# oxrdata.arc beside the executable, all but config.ini, which is copied beside it (read from there, so a
# player's change to it takes effect: an archived copy would win), and the tools' own tables the game
# never reads (VT_TOOLS_ONLY_DATA: the data check and the tools read them from data/); the localisation sources (data/localization/*.txt) become
# localization/<language>.bin files on disk, where the game reads them before any archive is
# mounted; the cursors (listed on disk) and the video clips (read from disk only) are copied
# there too.
file(GLOB_RECURSE VT_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
# A file moved into a data folder keeps its old time and would not make the pack newer: each pack
# also depends on the list of its files, written again only when the list changes.
function(vt_file_list name)
  string(REPLACE ";" "\n" text "${ARGN}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name} CONTENT "${text}\n")
endfunction()
vt_file_list(data_files.txt ${VT_DATA_FILES})
file(GLOB VT_LANG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/localization/*.txt)

set(VT_LANG_OUTPUTS)
foreach(src ${VT_LANG_SOURCES})
  get_filename_component(lang ${src} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/localization/${lang}.bin)
  # the campaign's texts (written by placeart) join the language of the same name
  set(srcs ${src})
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/localization/campaign/${lang}.txt)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/data/localization/campaign/${lang}.txt)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/localization
    COMMAND langbin ${srcs} ${out}
    DEPENDS langbin ${srcs}
    COMMENT "Writing localization/${lang}.bin")
  list(APPEND VT_LANG_OUTPUTS ${out})
endforeach()

# The biped animation sources (data/anim/*.sbp, data/bganim/*.sbp; Pip waves on the main menu)
# become .bpp files in gen_data/, which is packed beside data/ in both archives; biped_demo.pak
# packs the same files the way a pack on disk would hold them (tests and fuzzing start from it;
# no program reads it).
set(VT_SHOWCASE_DATA ${CMAKE_SOURCE_DIR}/examples/showcase/data)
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

set(VT_TOOLS_ONLY_DATA infos/thing_kinds.lua)
set(VT_PACK_EXCEPT --except config.ini)
foreach(entry ${VT_TOOLS_ONLY_DATA})
  list(APPEND VT_PACK_EXCEPT --except ${entry})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/oxrdata.arc
  COMMAND arctool pack --keys ${VT_PACK_EXCEPT} ${CMAKE_SOURCE_DIR}/data ${VT_GEN_DATA_DIR}
          ${CMAKE_BINARY_DIR}/oxrdata.arc
  DEPENDS arctool ${VT_DATA_FILES} ${VT_BIPED_OUTPUTS} ${CMAKE_BINARY_DIR}/data_files.txt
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

# The showcase's data: examples/showcase/data/, the generated .bpp files and the engine basics of
# data/ it shares with the game (the folders and files listed here, never copied in git; not the
# game's own tables of data/infos/) are packed into
# showcase_data/showcase.arc; config.ini, the language files, the cursors and the video clips
# (the game's and its own) are put beside it, as for the game.
set(VT_SHOWCASE_SHARED anim chars cursors distro effects fonts fx keeper scene scripts softbody sounds ui
    ui_img infos/popup_anim.lua)
set(VT_SHOWCASE_OUT ${CMAKE_BINARY_DIR}/showcase_data)
set(VT_SHOWCASE_STAGE ${CMAKE_BINARY_DIR}/showcase_shared)
file(GLOB_RECURSE VT_SHOWCASE_FILES CONFIGURE_DEPENDS ${VT_SHOWCASE_DATA}/*)
set(VT_STAGE_COMMANDS)
set(VT_SHARED_FILES)
foreach(entry ${VT_SHOWCASE_SHARED})  # a folder or a file of data/
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/data/${entry})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${entry}/*)
    list(APPEND VT_STAGE_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_directory
         ${CMAKE_SOURCE_DIR}/data/${entry} ${VT_SHOWCASE_STAGE}/${entry})
  else()
    set(files ${CMAKE_SOURCE_DIR}/data/${entry})
    get_filename_component(dir ${entry} DIRECTORY)
    list(APPEND VT_STAGE_COMMANDS COMMAND ${CMAKE_COMMAND} -E make_directory
         ${VT_SHOWCASE_STAGE}/${dir} COMMAND ${CMAKE_COMMAND} -E copy
         ${CMAKE_SOURCE_DIR}/data/${entry} ${VT_SHOWCASE_STAGE}/${entry})
  endif()
  list(APPEND VT_SHARED_FILES ${files})
endforeach()
vt_file_list(showcase_files.txt ${VT_SHOWCASE_FILES} ${VT_SHARED_FILES})
add_custom_command(OUTPUT ${VT_SHOWCASE_OUT}/showcase.arc
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VT_SHOWCASE_STAGE}
  ${VT_STAGE_COMMANDS}
  COMMAND arctool pack --keys ${VT_SHOWCASE_STAGE} ${VT_SHOWCASE_DATA} ${VT_GEN_DATA_DIR}
          ${VT_SHOWCASE_OUT}/showcase.arc
  DEPENDS arctool ${VT_SHOWCASE_FILES} ${VT_SHARED_FILES} ${VT_BIPED_OUTPUTS}
          ${CMAKE_BINARY_DIR}/showcase_files.txt
  COMMENT "Packing the showcase's data into showcase_data/showcase.arc")

set(VT_SHOWCASE_OUTPUTS ${VT_SHOWCASE_OUT}/showcase.arc)
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/cursors/* ${CMAKE_SOURCE_DIR}/data/video/*
     ${VT_SHOWCASE_DATA}/video/* ${CMAKE_SOURCE_DIR}/data/config.ini)
foreach(src ${sources} ${VT_LANG_OUTPUTS})
  get_filename_component(name ${src} NAME)
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(folder ${dir} NAME)
  if(name STREQUAL "config.ini")
    set(out ${VT_SHOWCASE_OUT}/${name})
  else()
    set(out ${VT_SHOWCASE_OUT}/${folder}/${name})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src})
  list(APPEND VT_SHOWCASE_OUTPUTS ${out})
endforeach()
add_custom_target(showcase_data ALL DEPENDS ${VT_SHOWCASE_OUTPUTS})
