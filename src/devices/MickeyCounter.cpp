#include "devices/MickeyCounter.h"

#include <algorithm>
#include <climits>

namespace plat {

MickeyCounter::MickeyCounter(int nDpi) : m_nDpi(std::clamp(nDpi, kMinDpi, kMaxDpi)) {}

int MickeyCounter::Divide(int counts, long long &remainder) const
{
    // counts * 200 / dpi, truncated toward zero; what is left stays for the next motion.
    const long long total = static_cast<long long>(counts) * kMickeysPerInch + remainder;
    const long long mickeys = total / m_nDpi;
    remainder = total - mickeys * m_nDpi;
    return static_cast<int>(std::clamp(mickeys, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

void MickeyCounter::Convert(int countsX, int countsY, int &mickeysX, int &mickeysY)
{
    mickeysX = Divide(countsX, m_nRestX);
    mickeysY = Divide(countsY, m_nRestY);
}

} // namespace plat
