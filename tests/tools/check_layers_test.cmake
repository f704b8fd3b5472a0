# cmake -DSOURCE=<source root> -DWORK=<scratch folder> -P check_layers_test.cmake
# Runs cmake/CheckLayers.cmake on the fixture tree tests/fixtures/layers (layers src/low below
# src/high, examples at src/low) and fails unless the check fails naming every offence: a quoted,
# an angle-bracket and a ".." include, the same in .hpp/.inl/.inc files, and an example that
# includes the higher layer; no file that only includes downward may be named. It also names
# every walk of a Lua table by its length, its unbounded entry count or its pairs outside the
# bounded row walk, in src/ and examples/, and none that goes through the walk, counts with a
# bound, or sits in the Lua wrapper.
set(fixture ${SOURCE}/tests/fixtures/layers)
file(REMOVE ${WORK}/layers.stamp)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -DFOLDERS=src/low,src/high -DEXAMPLES_TOP=src/low
          -DSTAMP=${WORK}/layers.stamp -P ${SOURCE}/cmake/CheckLayers.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
message(STATUS "The check said:\n${text}")
if(status EQUAL 0 OR EXISTS ${WORK}/layers.stamp)
  message(FATAL_ERROR "the layer check passed a tree with upward includes")
endif()
foreach(expected
    "src/low/quoted.hpp: includes high/widget.h (layer src/high is above src/low)"
    "src/low/angle.inl: includes high/widget.h (layer src/high is above src/low)"
    "src/low/upward.cpp: includes ../high/widget.h (no \"..\" in include paths"
    "src/low/table.inc: includes high/widget.h (layer src/high is above src/low)"
    "examples/demo/main.cpp: includes high/widget.h (layer src/high is above examples"
    "src/high/reader.cpp: walks a Lua table with t.Length()"
    "src/high/reader.cpp: walks a Lua table with t.CountEntries()"
    "examples/demo/scores.cpp: walks a Lua table with scores.Rows(")
  string(FIND "${text}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check's output does not name: ${expected}")
  endif()
endforeach()
foreach(innocent "src/low/base.h" "src/high/widget.h" "includes low/base.h" "src/high/bounded.cpp"
    "src/platform/luaplus/wrapper.cpp")
  string(FIND "${text}" "${innocent}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "the check's output names a downward include: ${innocent}")
  endif()
endforeach()
