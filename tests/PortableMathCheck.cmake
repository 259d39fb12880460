# The flight computes alike on every machine: the code whose results reach the trace (math,
# physics, scene, the instructor's aids) calls the functions of math/PortableMath.h, never the C library's transcendental
# functions, whose last bits differ between libraries (a desktop journal would fly another path in
# a browser).
# cmake -DSOURCE_DIR=... -P PortableMathCheck.cmake
set(failures "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/math/*.cpp ${SOURCE_DIR}/src/math/*.h
     ${SOURCE_DIR}/src/physics/*.cpp ${SOURCE_DIR}/src/physics/*.h ${SOURCE_DIR}/src/scene/*.cpp
     ${SOURCE_DIR}/src/scene/*.h ${SOURCE_DIR}/src/sim/AidAttitude.* ${SOURCE_DIR}/src/sim/Rescue.*
     ${SOURCE_DIR}/src/sim/Assist.* ${SOURCE_DIR}/src/sim/BuddyBox.*)
list(FILTER sources EXCLUDE REGEX "^src/math/PortableMath\\.")
set(names "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot")
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(line MATCHES "(std::|[^A-Za-z0-9_:.])(${names})f?[ \t]*\\(")
      string(APPEND failures "${source}:${number}: ${CMAKE_MATCH_2}(): use portable:: (math/PortableMath.h)\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
