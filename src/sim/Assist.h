#pragma once
// The assist (Options > Training > Assist, or a lesson's assists): the program flies the channels
// the learner has not learnt yet, adding its correction to the pilot's own input.
//   rudder    coordinated turns: rudder from the bank and the side slip (Rescue::CoordinatingRudder)
//   throttle  holds a speed: the airspeed of the flight's start when it starts flying, else
//             kStartSpeed; the pilot's own throttle moved sets none (his input is added to it)
//   height    the elevator holds the height while the pilot's elevator is centred (within
//             kCentred); moved, the stick is his, and the height where he centres it again is held
//             (and the height a reset key puts the model at); it eases before the wing stalls
// Nothing is corrected on the ground.

#include "sim/AidAttitude.h"

class Aircraft;

class Assist {
public:
    enum { RUDDER = 1, THROTTLE = 2, HEIGHT = 4, ALL = 7 };
    static constexpr float kStartSpeed = 14.0f; // m/s
    static constexpr float kCentred = 0.05f;    // of the elevator's travel

    // A flight starts with these assists (a mask of RUDDER, THROTTLE, HEIGHT); the model's stall
    // speed (m/s) and its wing's stall angle (radians), which the height assist keeps clear of.
    void Begin(const Aircraft &aircraft, int nAssists, float fStallSpeed, float fStallAngle);
    // The corrections of this frame of dt seconds, added to the pilot's aileron, rudder,
    // elevator and throttle (0 for a channel not assisted).
    void Corrections(const Aircraft &aircraft, float dt, float fCorrection[4]);
    int Assists() const { return m_nAssists; }
    // The speed and the height held (m/s, m).
    float SpeedHeld() const { return m_fSpeed; }
    float HeightHeld() const { return m_fHeight; }

private:
    int m_nAssists = 0;
    float m_fSpeed = kStartSpeed;
    float m_fHeight = 0.0f;
    bool m_bHolding = false; // the height is held (the pilot's elevator centred, in the air)
    float m_fLastHeight = 0.0f; // of the last frame: a jump is a reset key's new place
    float m_fThrottleSum = 0.0f; // the throttle's integral term
    float m_fElevatorTrim = 0.0f; // the height's integral term
    float m_fStallAngle = 0.0f;
};
