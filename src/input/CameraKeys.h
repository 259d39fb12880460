#pragma once
// The camera keys: every camera key of the numeric keypad (turn, move, zoom, the two modifiers 0
// and 5, the three modes and the reset) has a twin on the main keyboard, for keyboards without a
// keypad. A twin acts exactly as its keypad key: the camera code asks for the keypad key and gets
// either. No twin is a key that a flight function uses.

#include "input/KeyCodes.h"

struct CameraKeyTwin {
    int nKeypad; // the keypad key, as the camera code names it
    int nTwin;   // a key of the main keyboard that acts as it
};

inline constexpr CameraKeyTwin kCameraKeyTwins[] = {
    {kKeyKeypad4, kKeyLeft},           {kKeyKeypad6, kKeyRight},        // yaw, or sideways with 0
    {kKeyKeypad8, kKeyUp},             {kKeyKeypad2, kKeyDown},         // pitch, or up and down with 0
    {kKeyKeypad7, kKeyComma},          {kKeyKeypad9, kKeyPeriod},       // roll
    {kKeyKeypadPlus, kKeyEquals},      {kKeyKeypadMinus, kKeyMinus},    // forward, backward
    {kKeyKeypad0, kKeyLeftShift},      {kKeyKeypad0, kKeyRightShift},   // held: move instead of turn
    {kKeyKeypad5, kKeyRightControl},                                    // held: slower motion
    {kKeyKeypad3, kKeyPageUp},         {kKeyKeypad1, kKeyPageDown},     // zoom in, out
    {kKeyNumLock, kKeyInsert},         {kKeyKeypadDivide, kKeyEnd},     // look at, follow
    {kKeyKeypadMultiply, kKeyDelete},  {kKeyKeypadPeriod, kKeyHome},    // free, back to the start
};

// True while the keypad key or a twin of it is held, in a key-state table of 256 entries.
inline bool CameraKeyDown(const unsigned char *pKeyStates, int nKeypadKey)
{
    if (pKeyStates[nKeypadKey])
        return true;
    for (const CameraKeyTwin &t : kCameraKeyTwins)
        if (t.nKeypad == nKeypadKey && pKeyStates[t.nTwin])
            return true;
    return false;
}

// True for a key that moves the camera (a keypad camera key or a twin): it changes the picture,
// never the flight.
inline bool IsCameraKey(int nIndex)
{
    if ((nIndex >= kKeyKeypad7 && nIndex <= kKeyKeypadPeriod) || nIndex == kKeyKeypadMultiply ||
        nIndex == kKeyKeypadDivide || nIndex == kKeyNumLock)
        return true;
    for (const CameraKeyTwin &t : kCameraKeyTwins)
        if (t.nTwin == nIndex)
            return true;
    return false;
}
