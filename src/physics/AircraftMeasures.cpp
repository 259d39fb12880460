// What a flight of the aircraft is judged by: its stall speed and its wings' stall angles, and
// which of its wheels and crash points are on the ground.

#include "physics/Aerofoil.h"
#include "physics/Aircraft.h"
#include "physics/Wing.h"

#include <cmath>

namespace {

constexpr float kRho = 1.225f;      // kg/m^3
constexpr float kG = 9.81f;         // m/s^2
constexpr int kStallSearchDeg = 30; // the stall is looked for below this angle
constexpr float kRadPerDeg = 3.14159265358979f / 180.0f;

// The highest lift coefficient of the table below kStallSearchDeg and the highest whole degree at
// which it stands.
float MaxLift(const Aerofoil &aerofoil, int *pnDeg)
{
    float fMax = aerofoil.m_pfCl[0];
    int nDeg = 0;
    for (int i = 1; i < kStallSearchDeg; ++i)
        if (aerofoil.m_pfCl[i] >= fMax) {
            fMax = aerofoil.m_pfCl[i];
            nDeg = i;
        }
    if (pnDeg)
        *pnDeg = nDeg;
    return fMax;
}

} // namespace

float Aircraft::StallSpeed() const
{
    float fLift = 0.0f; // sum of area x CLmax, m^2
    for (int w = 0; w < 2; ++w)
        fLift += m_WingList.p[w]->m_fArea * MaxLift(*m_WingList.p[w]->m_paerofoil, nullptr);
    if (!(fLift > 0.0f))
        return 0.0f;
    return std::sqrt(2.0f * m_fMass * kG / (kRho * fLift));
}

float Aircraft::WingStallAngle(int nWing) const
{
    int nDeg = 0;
    MaxLift(*m_WingList.p[nWing]->m_paerofoil, &nDeg);
    return static_cast<float>(nDeg) * kRadPerDeg;
}

int Aircraft::WheelsOnGround() const
{
    if (m_vPos.y > 2.0f) // as the wheel forces: no wheel reaches the ground from there
        return 0;
    int n = 0;
    for (int w = 0; w < NUMBER_OF_WHEELS; ++w)
        n += (m_vPos + m_pvfF[FORCE_WHEEL + w].m_vPos * m_mSys).y < m_fInitialLength[w];
    return n;
}

float Aircraft::WheelClearance() const
{
    float fLowest = 1e30f;
    for (int w = 0; w < NUMBER_OF_WHEELS; ++w) {
        const float f = (m_vPos + m_pvfF[FORCE_WHEEL + w].m_vPos * m_mSys).y - m_fInitialLength[w];
        fLowest = f < fLowest ? f : fLowest;
    }
    return fLowest;
}

bool Aircraft::CrashPointOnGround() const
{
    for (const Vector &q : m_vCrashPoint)
        if ((m_vPos + q * m_mSys).y < 0.0f)
            return true;
    return false;
}
