/*
 * Models the rising air as a small array of thermals, of which the first m_nCount are live.
 * SetLevel fills or cuts the array, Step ages and moves the entries and renews those that end, and
 * VerticalAt sums their effect at a point without changing anything. SetLevel and Step both draw
 * from m_random, so Seed must come before them for a repeatable field.
 */
#include "scene/Thermals.h"
#include "math/PortableMath.h"

#include "scene/LevelNames.h"

#include <cmath>

const char *const Thermals::ms_strLevelName[LEVELS] = {"Off", "Few", "Many"};

int Thermals::LevelOf(const std::string &strName) { return LevelNamed(ms_strLevelName, LEVELS, strName); }

namespace {

constexpr double kPi = 3.14159265358979;
// Indexed by level; no entry may exceed MAX_THERMALS, the size of m_thermal.
constexpr int kWanted[Thermals::LEVELS] = {0, 3, 6};
constexpr double kCore[2] = {1.0, 3.0};     // m/s
constexpr double kRadius[2] = {20.0, 60.0}; // m
constexpr double kLife[2] = {120.0, 300.0}; // s
constexpr float kGrowing = 30.0f;           // s to grow, and to fade
constexpr float kGroundLayer = 15.0f;       // m
constexpr double kField = 300.0;            // m: thermals pass within this of the runway

} // namespace

float Thermals::Profile(float fRadii)
{
    const float x = fRadii * fRadii;
    return portable::Exp(-x) * (1.0f - x);
}

float Thermals::Grown(const Thermal &t)
{
    // The lower of two ramps, clamped to 0 to 1. With a life of 120 s, ages 15 and 105 both give
    // 0.5, and age 60 gives 1.
    float f = t.fAge / kGrowing;
    const float fFade = (t.fLife - t.fAge) / kGrowing;
    f = f < fFade ? f : fFade;
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

float Thermals::AtHeight(float fHeight) { return fHeight > 0.0f ? 1.0f - portable::Exp(-fHeight / kGroundLayer) : 0.0f; }

Thermals::Thermals() : m_nLevel(OFF), m_random(0), m_thermal(), m_nCount(0), m_vLastWind() {}

void Thermals::Seed(uint64_t nSeed) { m_random.Seed(nSeed); }

int Thermals::Wanted() const { return kWanted[m_nLevel]; }

void Thermals::SetLevel(int nLevel)
{
    const int n = nLevel <= OFF ? OFF : nLevel >= LEVELS ? MANY : nLevel;
    if (n == m_nLevel)
        return;
    m_nLevel = n;
    // A lower level keeps the first thermals as they are. A higher one adds to them, using the
    // wind of the last Step.
    if (m_nCount > Wanted())
        m_nCount = Wanted();
    while (m_nCount < Wanted())
        m_thermal[m_nCount++] = NewThermal(m_vLastWind, true);
}

Thermals::Thermal Thermals::NewThermal(const Vector &vWind, bool bAnyAge)
{
    Thermal t;
    t.fCore = static_cast<float>(m_random.Uniform(kCore[0], kCore[1]));
    t.fRadius = static_cast<float>(m_random.Uniform(kRadius[0], kRadius[1]));
    t.fLife = static_cast<float>(m_random.Uniform(kLife[0], kLife[1]));
    t.fAge = bAnyAge ? static_cast<float>(m_random.Uniform(0.0, t.fLife)) : 0.0f;
    // Anywhere over the field in the middle of its life: it starts upwind by its drift till then.
    const double r = kField * std::sqrt(m_random.Uniform()), a = m_random.Uniform(0.0, 2.0 * kPi);
    // Negative when the thermal is past its middle, which puts it downwind instead. In a 3 m/s
    // wind a life of 200 s starts 300 m upwind at age 0, but 150 m downwind at age 150.
    const float fToMiddle = 0.5f * t.fLife - t.fAge;
    t.vCentre = Vector(static_cast<float>(r * portable::Cos(a)) - vWind.x * fToMiddle, 0.0f,
                       static_cast<float>(r * portable::Sin(a)) - vWind.z * fToMiddle);
    return t;
}

void Thermals::Step(float fDt, const Vector &vWind)
{
    m_vLastWind = Vector(vWind.x, 0.0f, vWind.z);
    for (int i = 0; i < m_nCount; ++i) {
        Thermal &t = m_thermal[i];
        t.fAge += fDt;
        t.vCentre = t.vCentre + m_vLastWind * fDt;
        // Grown is 0 both at the end of a life and at age 0, so the swap makes no jump in the air
        // speed.
        if (t.fAge >= t.fLife)
            t = NewThermal(m_vLastWind, false);
    }
}

float Thermals::VerticalAt(const Vector &vPoint) const
{
    if (m_nCount == 0)
        return 0.0f;
    float w = 0.0f;
    for (int i = 0; i < m_nCount; ++i) {
        const Thermal &t = m_thermal[i];
        const float dx = vPoint.x - t.vCentre.x, dz = vPoint.z - t.vCentre.z;
        const float fRadii = std::sqrt(dx * dx + dz * dz) / t.fRadius;
        if (fRadii < 4.0f) // beyond, the profile is below a millionth of the core's
            w += t.fCore * Grown(t) * Profile(fRadii);
    }
    // The height share is the same for every thermal, so it is applied once to the sum, which is
    // negative in sinking air.
    return w * AtHeight(vPoint.y);
}

const Thermals::Thermal *Thermals::Nearest(const Vector &vPoint) const
{
    const Thermal *pNearest = nullptr;
    float fLeast = 0.0f;
    for (int i = 0; i < m_nCount; ++i) {
        const float dx = vPoint.x - m_thermal[i].vCentre.x, dz = vPoint.z - m_thermal[i].vCentre.z;
        const float d = dx * dx + dz * dz;
        // Squared distances are enough to compare; on a tie the earlier thermal stays.
        if (!pNearest || d < fLeast) {
            pNearest = &m_thermal[i];
            fLeast = d;
        }
    }
    return pNearest;
}

bool Thermals::PlaceOnly(const Thermal &thermal)
{
    if (m_nLevel == OFF)
        return false;
    m_thermal[0] = thermal;
    // The count stays at 1 through later Steps, until SetLevel changes the level.
    m_nCount = 1;
    return true;
}
