#pragma once
// The model's attitude as the instructor's aids read it: its bank and pitch, its rates about its
// own axes, its side slip, its speed and climb. Read from the state only (nothing of the model is
// changed, unlike Aircraft::CalcPitchRollAngles, which normalises a row). The aids' results reach
// the trace: they compute with math/PortableMath.h, as the flight does.

#include "math/Vector.h"

class Aircraft;

struct AidAttitude {
    Vector vRight, vUp, vNose; // the model's axes in the world
    float fBank;      // radians, the right wing down positive, -pi ... pi (inverted: about +-pi)
    float fPitch;     // radians, the nose above the horizon positive
    float fRollRate;  // radians a second, to the right positive
    float fPitchRate; // radians a second, the nose up positive
    float fYawRate;   // radians a second, the nose to the right positive
    float fSlip;      // radians, the air meeting the model from its right positive
    float fAirspeed;  // m/s
    float fClimb;     // m/s, the vertical speed
    float fHeight;    // m

    static AidAttitude Of(const Aircraft &aircraft);
};
