#pragma once
// A field of a joystick.cal record as the tests read it: the record is sixteen 16-bit
// little-endian fields (minimum, maximum, centre and range of Ax, Ay, Bx and By in turn).

#include <cstdint>

// Field i (0-15) of the record's bytes (a string or a vector of bytes).
template <typename Bytes> uint16_t CalibrationField(const Bytes &bytes, int i)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
}
