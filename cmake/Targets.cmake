# Collects the .cpp files under the given folders (relative to the source root).
function(vt_glob_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Keeps the files of `list_var` that lie in none of the given folders (relative to the root).
function(vt_exclude_folders list_var)
  set(kept)
  foreach(file ${${list_var}})
    set(keep TRUE)
    foreach(dir ${ARGN})
      string(FIND "${file}" "${CMAKE_SOURCE_DIR}/${dir}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

# The layers of src/, lowest first. Each layer is one static library linked only to the layer
# made before it (and through it to every lower one), so code that calls up a layer does not
# link. A layer whose folder holds no sources yet makes no library; it appears on its own once
# its first .cpp file does (the globs are re-checked at every build).
set(VT_LAYER_BELOW vt_deps)
set(VT_LAYERS)
set(VT_LAYER_FOLDERS)

# Nearly all of a script binding file's compile is luabind's headers (seconds and 700 MB each):
# a layer's binding files build together, VT_UNITY_BINDING_BATCH to a unit, so those headers
# are parsed once per batch. The other files build alone. The sanitizer builds keep one unit per
# file (their binding files carry options of their own).
option(VT_UNITY_BINDINGS "Build each layer's script binding files in batches" ON)
set(VT_UNITY_BINDING_BATCH 8 CACHE STRING "Script binding files per batch")
function(vt_group_bindings target)
  if(NOT VT_UNITY_BINDINGS OR VT_FUZZ OR VT_SANITIZE)
    return()
  endif()
  set(bindings ${ARGN})
  list(FILTER bindings INCLUDE REGEX "_lua\\.cpp$")
  list(LENGTH bindings count)
  if(count LESS 2)
    return()
  endif()
  set(index 0)
  foreach(file ${bindings})
    math(EXPR batch "${index} / ${VT_UNITY_BINDING_BATCH}")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP bindings_${batch})
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The rest of a layer's files build together too, VT_UNITY_LIB_BATCH to a unit, so the standard
# and engine headers every file opens are parsed once per batch. Two files' file-local helpers of
# the same name clash in a batch: rename one, or keep a file out with SKIP_UNITY_BUILD_INCLUSION.
# VT_UNITY_LIBS=OFF builds each file alone (what a check of a file's own includes wants).
option(VT_UNITY_LIBS "Build each layer's files in batches" ON)
set(VT_UNITY_LIB_BATCH 8 CACHE STRING "Library files per batch of a unity build")
function(vt_group_sources target)
  if(NOT VT_UNITY_LIBS)
    return()
  endif()
  set(files ${ARGN})
  if(VT_UNITY_BINDINGS AND NOT VT_FUZZ AND NOT VT_SANITIZE)
    list(FILTER files EXCLUDE REGEX "_lua\\.cpp$")
  endif()
  set(index 0)
  foreach(file ${files})
    math(EXPR batch "${index} / ${VT_UNITY_LIB_BATCH}")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP sources_${batch})
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# vt_layer(name folder [EXCLUDE folder...]); the folder is relative to the source root.
function(vt_layer name folder)
  cmake_parse_arguments(L "" "" "EXCLUDE" ${ARGN})
  set(VT_LAYER_FOLDERS ${VT_LAYER_FOLDERS} ${folder} PARENT_SCOPE)
  vt_glob_sources(sources ${folder})
  vt_exclude_folders(sources ${L_EXCLUDE})
  # Test doubles of the platform layer live in their own library (vt_platform_fakes), and
  # *_module.cpp files are modules loaded at run time (CMakeLists.txt builds them).
  list(FILTER sources EXCLUDE REGEX "/[^/]*fake[^/]*\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/[^/]*_module\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  vt_group_bindings(${name} ${sources})
  vt_group_sources(${name} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${VT_LAYER_BELOW})
  add_dependencies(${name} vt_layer_check)
  set(VT_LAYER_BELOW ${name} PARENT_SCOPE)
  set(VT_LAYERS ${VT_LAYERS} ${name} PARENT_SCOPE)
endfunction()

# A build step that fails when a file of src/ includes a header of a higher layer (even one
# used only for its inline parts, which the link would not catch), or a file of examples/ one
# above `examples_top` (a layer folder).
function(vt_layer_check examples_top)
  set(globs)
  foreach(tree src examples)
    foreach(ext h hpp inl inc cpp c)
      list(APPEND globs ${CMAKE_SOURCE_DIR}/${tree}/*.${ext})
    endforeach()
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  string(REPLACE ";" "," folders "${VT_LAYER_FOLDERS}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DFOLDERS=${folders}
            -DEXAMPLES_TOP=${examples_top} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that no layer includes a higher one")
  add_custom_target(vt_layer_check DEPENDS ${stamp})
endfunction()

# One link probe per layer: the layer's library linked whole, with every object in it, into a
# shared object that may leave no symbol undefined and sees only the layers below. A call into a
# higher layer (even through a bare declaration, which the include check cannot see) fails here,
# although the program itself, which links every layer, would link.
function(vt_link_probes)
  set(probe_source ${CMAKE_BINARY_DIR}/probes/probe.cpp)
  file(WRITE ${probe_source} "// Link probe: the layer's objects, linked whole.\n")
  foreach(layer ${VT_LAYERS})
    add_library(${layer}_probe SHARED ${probe_source})
    target_link_libraries(${layer}_probe PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
    target_link_options(${layer}_probe PRIVATE "LINKER:--no-undefined")
    set_target_properties(${layer}_probe PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                                                    ${CMAKE_BINARY_DIR}/probes)
  endforeach()
endfunction()
