# The seam between the portable program and SDL, checked on the built files and the sources:
# the portable libraries and the test program built from them hold no SDL symbol and do not load
# libSDL2, and only src/platform/sdl and app include an SDL header.
# cmake -DNM=... -DREADELF=... -DSOURCE_DIR=... "-DARCHIVES=a.a;b.a" -DPROGRAM=tests -P SeamCheck.cmake
set(failures "")
foreach(file ${ARCHIVES} ${PROGRAM})
  execute_process(COMMAND ${NM} -A ${file} OUTPUT_VARIABLE symbols ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND failures "cannot list the symbols of ${file}\n")
  endif()
  string(REGEX MATCHALL "[^\n]* [A-Za-z] SDL_[A-Za-z0-9_]*" found "${symbols}")
  foreach(line ${found})
    string(APPEND failures "SDL symbol: ${line}\n")
  endforeach()
endforeach()

execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  string(APPEND failures "cannot read the dynamic section of ${PROGRAM}\n")
endif()
if(dynamic MATCHES "NEEDED[^\n]*SDL")
  string(APPEND failures "${PROGRAM} loads SDL\n")
endif()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL")
  if(includes AND NOT source MATCHES "^src/platform/sdl/")
    string(APPEND failures "${source} includes SDL: ${includes}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
