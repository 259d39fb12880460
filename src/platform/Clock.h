#pragma once
// The program's clocks, from the installed backend (recorded and replayed with the journals).

#include <cstdint>

namespace plat {

// The time of day in whole hundredths of a second since midnight (wraps at midnight).
long TimeOfDayHundredths();
// Microseconds since start-up.
uint64_t MonotonicMicros();

} // namespace plat
