/*
 * Turns one reading of the system clock into hundredths of a second since local midnight.
 */
#include "platform/LocalTime.h"

#include <chrono>
#include <ctime>

namespace plat {

long LocalTimeOfDayHundredths()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const long micros = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000);
    // 01:02:03.45 gives 3723 * 100 + 45 = 372345.
    return ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + micros / 10000L;
}

} // namespace plat
