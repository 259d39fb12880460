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

// From the top menu at 0.3 s: Options > Training > Buddy Box, the instructor nInstructor entries
// to the right of OFF and the student nStudent, back to the top menu and "Fly" (Return) at the
// time it returns in tFly.
inline std::string BuddyBoxMenu(int nInstructor, int nStudent, double &tFly)
{
    std::string s = TapAt(0.3, kScriptDown) + TapAt(0.6, kScriptDown) + TapAt(0.9, kScriptReturn);
    for (int i = 0; i < 4; ++i)
        s += TapAt(1.2 + 0.3 * i, kScriptDown);
    // Training, up to its last entry, Buddy Box.
    s += TapAt(2.4, kScriptReturn) + TapAt(2.7, kScriptUp) + TapAt(3.0, kScriptReturn);
    double t = 3.3;
    for (int i = 0; i < nInstructor; ++i, t += 0.2)
        s += TapAt(t, kScriptRight);
    t += 0.1;
    s += TapAt(t, kScriptDown);
    t += 0.3;
    for (int i = 0; i < nStudent; ++i, t += 0.2)
        s += TapAt(t, kScriptRight);
    t += 0.1;
    s += TapAt(t, kScriptEscape) + TapAt(t + 0.3, kScriptEscape) + TapAt(t + 0.6, kScriptEscape) +
         TapAt(t + 0.9, kScriptUp) + TapAt(t + 1.2, kScriptUp);
    tFly = t + 1.6;
    return s + TapAt(tFly, kScriptReturn);
}
