/*
 * Takes the model's three world axes first, then projects its velocities onto them and reads the
 * angles off them for the aids.
 */
#include "sim/AidAttitude.h"

#include "math/PortableMath.h"
#include "physics/Aircraft.h"

#include <algorithm>
#include <cmath>

AidAttitude AidAttitude::Of(const Aircraft &a)
{
    AidAttitude t;
    t.vRight = a.m_mSys.v1;
    t.vUp = a.m_mSys.v2;
    t.vNose = -a.m_mSys.v3;
    t.fBank = portable::Atan2(-t.vRight.y, t.vUp.y);
    t.fPitch = portable::Atan2(t.vNose.y, std::sqrt(t.vNose.x * t.vNose.x + t.vNose.z * t.vNose.z));
    // The body turns by the opposite of the angular velocity's rotation vector.
    t.fRollRate = a.m_vVelAng | a.m_mSys.v3;
    t.fPitchRate = -(a.m_vVelAng | t.vRight);
    t.fYawRate = a.m_vVelAng | t.vUp;
    const float fForward = a.m_vAirVelCM | t.vNose;
    // The floor of 0.1 m/s keeps the slip within a quarter turn either way when the model hangs
    // still or moves tail first.
    t.fSlip = portable::Atan2(a.m_vAirVelCM | t.vRight, std::max(fForward, 0.1f));
    t.fAirspeed = a.m_fAirVelCM;
    t.fClimb = a.m_vVel.y;
    t.fHeight = a.m_vPos.y;
    return t;
}
