/*
 * Turns a raw joystick reading into the game port's axis counts and buttons. Apply looks up the
 * device axis chosen for a port axis, scales it with Count and then mirrors it if reversed;
 * PositionFor undoes the same steps in the opposite order. The Fits checks compare a mapping with
 * a device's axis and button numbers, and the text methods print it as fields.
 */
#include "platform/DeviceReadings.h"
#include "devices/JoystickMapping.h"

#include <algorithm>

namespace plat {

JoystickMapping::JoystickMapping()
{
    for (int i = 0; i < kPortAxes; ++i) {
        axis[i] = i;
        reversed[i] = false;
    }
    for (int i = 0; i < kPortButtons; ++i)
        button[i] = i;
}

int JoystickMapping::Count(int position)
{
    position = std::clamp(position, -32768, 32767);
    // Position -32768 gives 0, 0 gives 192 (12582912 / 65535, truncated) and 32767 gives 384.
    return static_cast<int>((static_cast<long>(position) + 32768L) * kMaxCount / 65535L);
}

void JoystickMapping::Apply(const RawJoystickReading &raw, JoystickReading &reading) const
{
    for (int i = 0; i < kPortAxes; ++i) {
        const int a = axis[i];
        // A missing axis counts as position 0, so it reads 192 whether reversed or not (384 -
        // 192). The kMaxRawAxes test keeps the index inside the array even if raw.axes is larger.
        const int count = Count(a >= 0 && a < raw.axes && a < kMaxRawAxes ? raw.axis[a] : 0);
        reading.axis[i] = reversed[i] ? kMaxCount - count : count;
    }
    for (int i = 0; i < kPortButtons; ++i) {
        const int b = button[i];
        reading.button[i] = b >= 0 && b < raw.buttons && b < kMaxRawButtons && raw.button[b];
    }
}

bool JoystickMapping::FitsAxes(int nAxes) const
{
    for (int a : axis)
        if (a < 0 || a >= nAxes)
            return false;
    return true;
}

bool JoystickMapping::FitsDevice(int nAxes, int nButtons) const
{
    if (!FitsAxes(nAxes))
        return false;
    for (int b : button)
        if (b < 0 || b >= nButtons)
            return false;
    return true;
}

int JoystickMapping::PositionFor(int i, int count) const
{
    count = std::clamp(count, 0, kMaxCount);
    // Apply mirrors after scaling, so the mirror is undone first. The division below rounds up
    // because Count truncates: count 1 gives -32597, while -32598 would still count as 0.
    if (reversed[i])
        count = kMaxCount - count;
    // The smallest position whose count is the one asked for.
    const long position = (static_cast<long>(count) * 65535L + kMaxCount - 1) / kMaxCount - 32768L;
    return static_cast<int>(std::clamp(position, -32768L, 32767L));
}

const char *JoystickMapping::AxisName(int i)
{
    static const char *const kNames[kPortAxes] = {"Ax", "Ay", "Bx", "By"};
    return i >= 0 && i < kPortAxes ? kNames[i] : "?";
}

const char *JoystickMapping::ButtonName(int i)
{
    static const char *const kNames[kPortButtons] = {"A1", "A2", "B1", "B2"};
    return i >= 0 && i < kPortButtons ? kNames[i] : "?";
}

std::string JoystickMapping::AxesText() const
{
    std::string text;
    for (int i = 0; i < kPortAxes; ++i)
        text += std::string(i ? " " : "") + AxisName(i) + "=" + std::to_string(axis[i]) + (reversed[i] ? "r" : "");
    return text;
}

std::string JoystickMapping::Text() const
{
    std::string text = AxesText();
    for (int i = 0; i < kPortButtons; ++i)
        text += std::string(" ") + ButtonName(i) + "=" + std::to_string(button[i]);
    return text;
}

} // namespace plat
