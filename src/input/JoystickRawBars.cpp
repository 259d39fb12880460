/*
 * Takes a fresh reading of the raw device on each call and paints one labelled bar per axis into
 * the current page. No state is kept between calls and the page is not flipped, so the caller
 * redraws and flips on each pass.
 */
#include "input/JoystickRawBars.h"

#include "devices/JoystickConfig.h"
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/JoystickSource.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr int kBarWidth = 60, kBarStep = 66, kBarHeight = 10, kLabelHeight = 12;
}

void JoystickRawBars::Draw(int left, int top, const plat::JoystickMapping *pMapping)
{
    plat::Screen &s = plat::GetScreen();
    s.SetTextStyle(2, 0, 4);
    plat::JoystickDevice device;
    plat::RawJoystickReading raw;
    if (!plat::ReadRawJoystick(device, raw)) {
        s.SetColor(12);
        s.OutTextXY(left, top, "No joystick device attached");
        return;
    }
    // This follows the read because the lookup needs the device it filled in. In a mapping passed
    // in, an entry of -1 matches no bar.
    const plat::JoystickMapping mapping = pMapping ? *pMapping : plat::Joysticks().MappingFor(device);
    // Bounded by the device's axes, the reading's array and the strip's width.
    const int nBars = std::min({raw.axes, plat::kMaxRawAxes, kMaxBars});
    for (int i = 0; i < nBars; ++i) {
        const int x = left + i * kBarStep, y = top + kLabelHeight;
        std::string label = std::to_string(i);
        bool bMapped = false;
        for (int p = 0; p < plat::JoystickMapping::kPortAxes; ++p)
            if (mapping.axis[p] == i) {
                // One axis may feed several port axes: "3>Ax r,By".
                label += std::string(bMapped ? "," : ">") + plat::JoystickMapping::AxisName(p) +
                         (mapping.reversed[p] ? " r" : "");
                bMapped = true;
            }
        s.SetColor(bMapped ? 15 : 7);
        s.OutTextXY(x, top, label.c_str());
        // The bar from its middle towards the position, then the outline and the middle mark.
        const int middle = x + kBarWidth / 2;
        // Scales -32768 to 0, 0 to 30 (the middle, so an empty bar) and 32767 to 60 pixels.
        const int end = x + static_cast<int>((static_cast<long>(raw.axis[i]) + 32768L) * kBarWidth / 65535L);
        s.SetFillColor(bMapped ? 10 : 9);
        s.Bar(std::min(middle, end), y, std::max(middle, end), y + kBarHeight);
        s.SetColor(7);
        s.Line(x, y, x + kBarWidth, y);
        s.Line(x + kBarWidth, y, x + kBarWidth, y + kBarHeight);
        s.Line(x + kBarWidth, y + kBarHeight, x, y + kBarHeight);
        s.Line(x, y + kBarHeight, x, y);
        s.Line(middle, y - 2, middle, y + kBarHeight + 2);
    }
}
