#pragma once
// The machine's local time of day, which a window backend takes as the program's time of day at
// start-up.

namespace plat {

// Now, in whole hundredths of a second since local midnight.
long LocalTimeOfDayHundredths();

} // namespace plat
