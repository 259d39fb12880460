#pragma once
// The program's clocks, from the installed backend (recorded and replayed with the journals).

#include <cstdint>

namespace plat {

// The time of day in whole hundredths of a second since midnight (wraps at midnight).
long TimeOfDayHundredths();
// Microseconds since start-up.
uint64_t MonotonicMicros();
// For the input check: the monotonic clock at the last pump that took the pilot's input (keys,
// mouse, joysticks, transmitters), and when the last page was presented.
uint64_t LastTakeMicros();
uint64_t LastPresentMicros();
// How many pumps so far took the pilot's input.
long InputTakes();

} // namespace plat
