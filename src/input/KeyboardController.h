#pragma once
// A keyboard that also turns pairs of keys into up to ten analogue axes: while the raise key is
// held an axis climbs towards its maximum, while the lower key is held it falls towards its minimum.

#include "input/Keyboard.h"

class KeyboardController : public Keyboard {
public:
    struct Axis {
        float m_fValue;  // the current value
        float m_fMin;
        float m_fMax;
        float m_fIncVel; // the time in seconds that a change of 1.0 takes
        int m_nKeyInc;   // the key that raises the value (0: the record is free)
        int m_nKeyDec;   // the key that lowers it
    };

    KeyboardController();

    // Advances every defined axis by this frame's step.
    void Update() override;
    // Takes the first free record; returns its index 0-9, or -1 when all ten are taken.
    int DefineAxis(int nKeyInc, int nKeyDec, float fMin, float fMax, float fIncVel);

    Axis m_pAxis[10];
};
