#include "devices/PpmChannels.h"

#include <algorithm>

namespace plat {

const char *const PpmChannels::kName = "PPM TRANSMITTER";
const char *const PpmChannels::kKey = "ppm";

void PpmChannels::SetFrame(int n, const int *widthMicros)
{
    n = std::clamp(n, 0, kChannels);
    for (int i = 0; i < n; ++i)
        m_nWidth[i] = widthMicros[i];
    m_nChannels = n;
    ++m_nFrames;
    m_bLost = false;
}

JoystickDevice PpmChannels::Device() const
{
    JoystickDevice d;
    d.name = kName;
    d.guid = kKey;
    d.axes = kChannels;
    d.buttons = 0;
    return d;
}

int PpmChannels::Position(int widthMicros)
{
    // 32768 a half travel, so that widths the same distance either side of the middle give counts
    // the same distance either side of the port's centre.
    const long position = static_cast<long>(widthMicros - kMiddleMicros) * 32768L / kHalfTravelMicros;
    return static_cast<int>(std::clamp(position, -32768L, 32767L));
}

bool PpmChannels::Read(RawJoystickReading &raw) const
{
    if (!HadFrame())
        return false;
    raw.axes = kChannels;
    raw.buttons = 0;
    for (int i = 0; i < kChannels; ++i)
        raw.axis[i] = Position(m_nWidth[i] ? m_nWidth[i] : kMiddleMicros);
    return true;
}

} // namespace plat
