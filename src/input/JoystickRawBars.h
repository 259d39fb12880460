#pragma once
// The chosen joystick device's own axes, before the mapping, as a row of bars, so that a pilot sees
// which axis moves: each bar is filled from its middle towards the axis position and labelled with
// its number and the game-port axis it feeds ("3>Ax r": axis 3 feeds Ax, reversed).

namespace plat {
class JoystickMapping;
}

class JoystickRawBars {
public:
    static constexpr int kMaxBars = 8;

    // Draws up to kMaxBars bars in a strip of the page from (left, top), kMaxBars * 66 pixels wide
    // and 26 high, labelled after the device's mapping (or the one given); with no device
    // attached, says so instead.
    static void Draw(int left, int top, const plat::JoystickMapping *pMapping = nullptr);
};
