#pragma once
// A real screen position as a pixel coordinate, truncated toward zero. Values far off the screen
// are held at +-32767 (and NaN goes off the screen too), so the conversion to int stays defined
// whatever number a drawing is handed.

#include <cmath>

inline int ToPixel(double f)
{
    if (std::isnan(f) || f < -32767.0)
        return -32767;
    if (f > 32767.0)
        return 32767;
    return static_cast<int>(f);
}
