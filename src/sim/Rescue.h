#pragma once
// The rescue (V held): an autopilot that takes the model from any attitude back to a climb. It
// rolls the wings level the shorter way, brings the nose round to the horizon the way that ends
// upright (a pull out of a dive, a push over out of a vertical climb), then holds a climb at
// kSpeedFactor x the model's stall speed with full throttle, the wings level and the side slip
// out (the nose's attitude trimmed until the speed is the target); it eases the elevator before
// the wing reaches its stall angle. A model without ailerons rolls with its rudder, and from
// beyond a knife edge pulls through to upright. A model without thrust glides at that speed.

#include "sim/AidAttitude.h"

class Aircraft;

class Rescue {
public:
    static constexpr float kSpeedFactor = 1.3f;

    // V pressed: the rescue takes the model from here.
    void Begin();
    // The controls the autopilot flies with in this frame of dt seconds: aileron, rudder,
    // elevator (forward positive), throttle, each within its travel. fStallSpeed in m/s,
    // fStallAngle in radians.
    void Controls(const Aircraft &aircraft, float fStallSpeed, float fStallAngle, float dt, float fControls[4]);
    // The rudder that takes the side slip out and follows a banked turn (also the rudder assist's).
    static float CoordinatingRudder(const AidAttitude &t);

private:
    float m_fTrim = 0.0f; // radians added to the climb's attitude so that the speed comes to the target
};
