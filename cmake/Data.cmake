# Demo data: data/ packed into oxrdata.arc beside the executable with the project's archive
# tool; the files the game lists or reads on disk (cursors/) are copied there as well.
file(GLOB_RECURSE VT_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(VT_DATA_STAMP ${CMAKE_BINARY_DIR}/data.stamp)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/oxrdata.arc ${VT_DATA_STAMP}
  COMMAND arctool pack --keys ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/oxrdata.arc
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/cursors ${CMAKE_BINARY_DIR}/cursors
  COMMAND ${CMAKE_COMMAND} -E touch ${VT_DATA_STAMP}
  DEPENDS arctool ${VT_DATA_FILES}
  COMMENT "Packing the demo data into oxrdata.arc"
  VERBATIM)
add_custom_target(vt_data ALL DEPENDS ${CMAKE_BINARY_DIR}/oxrdata.arc ${VT_DATA_STAMP})
