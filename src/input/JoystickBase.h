#pragma once
// The published values of a two-stick, four-button joystick: axes normalised to -1 ... +1 (a
// centred stick) or 0 ... 1 (a wheel), buttons 1 while pressed.

class JoystickBase {
public:
    JoystickBase() = default;
    virtual ~JoystickBase() = default;

    virtual unsigned char Init() = 0;
    virtual void Calibrate() = 0;
    virtual unsigned char Update() = 0;
    virtual void Close() = 0;

    float m_fAx = 0.0f, m_fAy = 0.0f, m_fBx = 0.0f, m_fBy = 0.0f;
    unsigned char m_bA1 = 0, m_bA2 = 0, m_bB1 = 0, m_bB2 = 0;
};
