# The layers of src/, checked on the sources: no file of the lower layers (core, math, deffile,
# graphics, screen, record, devices, platform) includes a header of src/sim/, directly or through
# other headers of src/; a file of physics, scene or input does so only when it is in the list
# below. The list holds the files that still reach the program object through sim/Main.h; it may
# only shrink: a listed file that no longer includes a sim/ header fails the check too, so that
# its entry is taken off.
# cmake -DSOURCE_DIR=... -P LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
set(lower core math deffile graphics screen record devices platform)
set(allowedFolders physics scene input)
set(allowed
  src/physics/AircraftControls.cpp
  src/physics/AircraftUndercarriage.cpp
  src/scene/CameraShip.cpp
  src/scene/ParticleSystem.cpp
  src/scene/SceneForest.cpp
  src/scene/Tank.cpp
  src/scene/Weather.cpp
  src/input/ControllerOption.cpp
  src/input/Hitec.cpp
  src/input/InputBase.cpp
  src/input/InputDiagnostic.cpp
  src/input/Joystick.cpp
  src/input/JoystickMapper.cpp
  src/input/PilotKeyboard.cpp
)

set(failures "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)

# The headers of src/ each file includes: "folder/Name.h" is read below src/, a bare name beside
# the file.
foreach(source ${sources})
  get_filename_component(dir ${source} DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(included_${source} "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" name "${line}")
    if(EXISTS ${SOURCE_DIR}/src/${name})
      list(APPEND included_${source} src/${name})
    elseif(EXISTS ${SOURCE_DIR}/${dir}/${name})
      list(APPEND included_${source} ${dir}/${name})
    endif()
  endforeach()
endforeach()

# Every file that reaches a sim/ header, with the header it reaches it through (via_<file>).
set(reaching "")
foreach(source ${sources})
  if(source MATCHES "^src/sim/")
    list(APPEND reaching ${source})
  endif()
endforeach()
set(grown TRUE)
while(grown)
  set(grown FALSE)
  foreach(source ${sources})
    if(source IN_LIST reaching)
      continue()
    endif()
    foreach(header ${included_${source}})
      if(header IN_LIST reaching)
        list(APPEND reaching ${source})
        set(via_${source} ${header})
        set(grown TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

foreach(source ${reaching})
  if(source MATCHES "^src/sim/")
    continue()
  endif()
  set(chain ${via_${source}})
  set(step ${via_${source}})
  while(DEFINED via_${step})
    set(step ${via_${step}})
    string(APPEND chain " -> ${step}")
  endwhile()
  string(REGEX REPLACE "^src/([^/]*)/.*" "\\1" folder ${source})
  if(folder IN_LIST lower)
    string(APPEND failures "${source} includes a header of src/sim/ (${chain}): ${folder} lies below it\n")
  elseif(folder IN_LIST allowedFolders AND NOT source IN_LIST allowed)
    string(APPEND failures "${source} includes a header of src/sim/ (${chain}); pass what it needs in instead\n")
  endif()
endforeach()

foreach(source ${allowed})
  if(NOT source IN_LIST reaching)
    string(APPEND failures "${source} no longer includes a header of src/sim/: take it off the list in ${CMAKE_CURRENT_LIST_FILE}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
