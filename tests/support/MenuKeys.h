#pragma once
// Script lines that drive the simulator's top menu from its first entry, "Fly": Escape there
// starts a flight (and Escape in the flight comes back), Up moves to the last entry, "Exit
// Simulator", and Return chooses it.

#include <cstdio>
#include <string>

#include "input/KeyCodes.h"

// Key-state indices of the menu keys.
constexpr int kScriptEscape = kKeyEscape;
constexpr int kScriptReturn = kKeyEnter;
constexpr int kScriptUp = kKeyUp;
constexpr int kScriptDown = kKeyDown;
constexpr int kScriptLeft = kKeyLeft;
constexpr int kScriptRight = kKeyRight;

// A tap of the key at t seconds.
inline std::string TapAt(double t, int nKey)
{
    char line[64];
    std::snprintf(line, sizeof line, "%.3f key tap 0x%02X\n", t, nKey);
    return line;
}

// Leaves the program from the top menu with its cursor on "Fly": Up at t, Return 0.3 s later.
inline std::string ExitSimulatorAt(double t) { return TapAt(t, kScriptUp) + TapAt(t + 0.3, kScriptReturn); }
