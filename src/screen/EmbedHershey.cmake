# Turns a Hershey font file (.jhf) into a C++ table, run at build time:
#   cmake -DFONT=/usr/share/hershey-fonts/futural.jhf -DOUT=HersheyFont.cpp -P EmbedHershey.cmake
#
# A .jhf line: columns 1-5 the glyph number, 6-8 the number of coordinate pairs, then the pairs,
# each character minus 'R' being one coordinate. The first pair is the glyph's left and right
# extent; " R" lifts the pen. The lines stand for the characters 32 (blank) to 126 in order.
# The file is read as hexadecimal, because its brackets, backslashes and semicolons would upset
# CMake's list handling.

if(NOT DEFINED FONT OR NOT DEFINED OUT)
  message(FATAL_ERROR "EmbedHershey.cmake needs -DFONT=<file.jhf> -DOUT=<file.cpp>")
endif()
if(NOT EXISTS "${FONT}")
  message(FATAL_ERROR "Hershey font ${FONT} not found (Debian package hershey-fonts-data)")
endif()

file(READ "${FONT}" hex HEX)
string(REGEX MATCHALL ".." bytes "${hex}")

set(glyph_count 0)
set(point_count 0)
set(extents "")
set(starts "")
set(points "")

# Decodes one line (a list of byte values) into the tables above.
macro(decode_line)
  list(LENGTH line len)
  if(len GREATER 0 AND glyph_count LESS 95)
    if(len LESS 10)
      message(FATAL_ERROR "${FONT}: glyph line ${glyph_count} is too short")
    endif()
    set(n 0)
    foreach(i 5 6 7)
      list(GET line ${i} c)
      if(c GREATER_EQUAL 48 AND c LESS_EQUAL 57)
        math(EXPR n "${n} * 10 + ${c} - 48")
      endif()
    endforeach()
    math(EXPR want "8 + 2 * ${n}")
    if(NOT len EQUAL want)
      message(FATAL_ERROR "${FONT}: glyph line ${glyph_count} holds ${len} bytes, expected ${want}")
    endif()
    list(GET line 8 l)
    list(GET line 9 r)
    math(EXPR l "${l} - 82")
    math(EXPR r "${r} - 82")
    string(APPEND extents "    {${l}, ${r}},\n")
    string(APPEND starts " ${point_count},")
    if(n GREATER 1)
      set(row "   ")
      math(EXPR last "${n} - 1")
      foreach(k RANGE 1 ${last})
        math(EXPR ix "8 + 2 * ${k}")
        math(EXPR iy "9 + 2 * ${k}")
        list(GET line ${ix} x)
        list(GET line ${iy} y)
        math(EXPR x "${x} - 82")
        math(EXPR y "${y} - 82")
        string(APPEND row " {${x}, ${y}},")
      endforeach()
      string(APPEND points "${row}\n")
      math(EXPR point_count "${point_count} + ${n} - 1")
    endif()
    math(EXPR glyph_count "${glyph_count} + 1")
  endif()
endmacro()

set(line "")
foreach(b IN LISTS bytes)
  if(b STREQUAL "0a")
    decode_line()
    set(line "")
  elseif(NOT b STREQUAL "0d")
    math(EXPR v "0x${b}")
    list(APPEND line ${v})
  endif()
endforeach()
decode_line()

if(NOT glyph_count EQUAL 95)
  message(FATAL_ERROR "${FONT}: found ${glyph_count} glyphs, expected 95 (blank to '~')")
endif()

file(WRITE "${OUT}.tmp"
"// Generated at build time from ${FONT} by EmbedHershey.cmake. Do not edit.
// The Hershey fonts were designed by Dr. A. V. Hershey at the U.S. National Bureau of Standards.

namespace plat::hershey {

// Glyphs of the characters 32 to 126.
extern const int kGlyphCount = ${glyph_count};
// Left and right extent of each glyph, in font units.
extern const signed char kExtent[][2] = {
${extents}};
// Where each glyph's points start in kPoints (one entry more than glyphs).
extern const unsigned short kStart[] = {${starts} ${point_count}};
// Stroke points (x, y), y downwards, the baseline at y = 9; x = -50 lifts the pen.
extern const signed char kPoints[][2] = {
${points}};

} // namespace plat::hershey
")
# Only touch the output when it changes, so that nothing is rebuilt needlessly.
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
