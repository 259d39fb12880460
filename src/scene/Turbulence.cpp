#include "scene/Turbulence.h"
#include "math/PortableMath.h"

#include "scene/LevelNames.h"

#include <cmath>

const char *const Turbulence::ms_strLevelName[LEVELS] = {"Off", "Light", "Moderate", "Strong"};

int Turbulence::LevelOf(const std::string &strName) { return LevelNamed(ms_strLevelName, LEVELS, strName); }

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr float kFoot = 0.3048f;           // m
constexpr float kLeastLengthScale = 3.0f;  // m
constexpr float kHighestDrydenHeight = 1000.0f * kFoot; // the low-altitude form holds below it

// The floor and the share of the mean wind of each level's horizontal intensity.
struct LevelValues {
    float fFloor, fShare;
    float fGustEvery[2]; // s, shortest and longest
};
constexpr LevelValues kLevel[Turbulence::LEVELS] = {
    {0.0f, 0.0f, {0.0f, 0.0f}},
    {0.3f, 0.10f, {20.0f, 80.0f}},
    {0.6f, 0.20f, {10.0f, 40.0f}},
    {1.2f, 0.30f, {5.0f, 20.0f}},
};

// A gust: a rise of 30-60 % of the mean wind, at least 1 m/s, over 1-2 s, held 1-3 s; the front
// moves with the wind, at least at 1 m/s.
constexpr double kGustShare[2] = {0.3, 0.6};
constexpr float kLeastGust = 1.0f;
constexpr double kGustRise[2] = {1.0, 2.0};
constexpr double kGustHold[2] = {1.0, 3.0};
constexpr float kLeastFrontSpeed = 1.0f;

float Horizontal(const Vector &v) { return std::sqrt(v.x * v.x + v.z * v.z); }

} // namespace

float Turbulence::HorizontalSigma(int nLevel, float fMeanWind)
{
    if (nLevel <= OFF || nLevel >= LEVELS)
        return 0.0f;
    const float f = kLevel[nLevel].fShare * fMeanWind;
    return f > kLevel[nLevel].fFloor ? f : kLevel[nLevel].fFloor;
}

float Turbulence::HorizontalLengthScale(float fHeight)
{
    float h = fHeight < kHighestDrydenHeight ? fHeight : kHighestDrydenHeight;
    h = h > 0.0f ? h / kFoot : 0.0f;
    const float L = h / portable::Pow(0.177f + 0.000823f * h, 1.2f) * kFoot;
    return L > kLeastLengthScale ? L : kLeastLengthScale;
}

float Turbulence::VerticalLengthScale(float fHeight)
{
    const float h = fHeight < kHighestDrydenHeight ? fHeight : kHighestDrydenHeight;
    return h > kLeastLengthScale ? h : kLeastLengthScale;
}

void Turbulence::GustInterval(int nLevel, float *pfShortest, float *pfLongest)
{
    const int n = nLevel <= OFF ? OFF : nLevel >= LEVELS ? STRONG : nLevel;
    *pfShortest = kLevel[n].fGustEvery[0];
    *pfLongest = kLevel[n].fGustEvery[1];
}

Turbulence::Turbulence()
    : m_nLevel(OFF), m_random(0), m_fTime(0.0), m_fStateU(0.0), m_fStateV1(0.0), m_fStateV2(0.0), m_fStateW1(0.0),
      m_fStateW2(0.0), m_fStateP(0.0), m_fSlowV(0.0), m_fSlowW(0.0), m_vProbe(), m_vAlong(1.0f, 0.0f, 0.0f),
      m_vAcross(0.0f, 0.0f, -1.0f), m_fU(0.0f), m_fV(0.0f), m_fW(0.0f), m_fGradV(0.0f), m_fGradW(0.0f),
      m_fRoll(0.0f), m_fGustStart(-1e9), m_fGustRise(1.0), m_fGustHold(0.0), m_fNextGust(0.0), m_fGustSize(0.0f),
      m_fGustFrontSpeed(kLeastFrontSpeed), m_fGustFrontAt(0.0f), m_vGustDir(1.0f, 0.0f, 0.0f), m_bGustsPlanned(false)
{
}

void Turbulence::SetLevel(int nLevel)
{
    const int n = nLevel <= OFF ? OFF : nLevel >= LEVELS ? STRONG : nLevel;
    if (n != m_nLevel)
        m_bGustsPlanned = false; // the next gust comes at the new level's pace
    m_nLevel = n;
}

void Turbulence::Seed(uint64_t nSeed) { m_random.Seed(nSeed); }

double Turbulence::Stage(double x, double a) { return a * x + std::sqrt(1.0 - a * a) * m_random.Gaussian(); }

void Turbulence::NextGust()
{
    const double fFrom = m_bGustsPlanned ? m_fNextGust : m_fTime;
    m_fNextGust = fFrom + m_random.Uniform(kLevel[m_nLevel].fGustEvery[0], kLevel[m_nLevel].fGustEvery[1]);
    m_bGustsPlanned = true;
}

void Turbulence::Step(float fDt, const Vector &vPos, const Vector &vAirVel, const Vector &vWind, float fSpan)
{
    m_fTime += fDt;
    m_vProbe = vPos;
    if (m_nLevel == OFF) {
        m_fU = m_fV = m_fW = m_fGradV = m_fGradW = m_fRoll = 0.0f;
        return;
    }

    // The axes of the flight: along the model's horizontal motion through the air (against the
    // wind when it hardly moves), across it to the left, and up.
    const float fMeanWind = Horizontal(vWind);
    Vector vAlong(vAirVel.x, 0.0f, vAirVel.z);
    if (Horizontal(vAlong) < 0.5f)
        vAlong = fMeanWind > 0.1f ? Vector(-vWind.x, 0.0f, -vWind.z) : m_vAlong;
    vAlong.Normalize(nullptr);
    m_vAlong = vAlong;
    m_vAcross = Vector(0.0f, 1.0f, 0.0f) & vAlong;

    const double V = std::fmax(vAirVel.Magnitude(), LEAST_SPEED);
    const double h = vPos.y > 0.0f ? vPos.y : 0.0f;
    const double Lh = HorizontalLengthScale(static_cast<float>(h));
    const double Lw = VerticalLengthScale(static_cast<float>(h));
    const double aH = portable::Exp(-V * fDt / Lh), aW = portable::Exp(-V * fDt / Lw);

    // u of first order; v and w of second, as sqrt3 x1 + (1 - sqrt3) x2 of two stages (variance 2).
    m_fStateU = Stage(m_fStateU, aH);
    m_fStateV2 = aH * m_fStateV2 + (1.0 - aH) * m_fStateV1;
    m_fStateV1 = Stage(m_fStateV1, aH);
    m_fStateW2 = aW * m_fStateW2 + (1.0 - aW) * m_fStateW1;
    m_fStateW1 = Stage(m_fStateW1, aW);
    const double fSigma = HorizontalSigma(m_nLevel, fMeanWind), fSigmaW = VERTICAL_RATIO * fSigma;
    m_fU = static_cast<float>(fSigma * m_fStateU);
    m_fV = static_cast<float>(fSigma * (kSqrt3 * m_fStateV1 + (1.0 - kSqrt3) * m_fStateV2) / std::sqrt(2.0));
    m_fW = static_cast<float>(fSigmaW * (kSqrt3 * m_fStateW1 + (1.0 - kSqrt3) * m_fStateW2) / std::sqrt(2.0));

    // Across the model: v and w along the flight path, as (s / V) / (1 + 4 b s / (pi V)) of them,
    // and w across the span, the Dryden roll gust (first order, time 4 b / (pi V)).
    const double b = fSpan > 0.1f ? fSpan : 0.1;
    const double fTime = 4.0 * b / (kPi * V), a = portable::Exp(-fDt / fTime);
    m_fSlowV = a * m_fSlowV + (1.0 - a) * m_fV;
    m_fSlowW = a * m_fSlowW + (1.0 - a) * m_fW;
    m_fGradV = static_cast<float>((m_fV - m_fSlowV) / (fTime * V));
    m_fGradW = static_cast<float>((m_fW - m_fSlowW) / (fTime * V));
    m_fStateP = Stage(m_fStateP, a);
    const double fSigmaP =
        fSigmaW * std::sqrt(0.8 * kPi * kPi / (8.0 * b * Lw)) * portable::Pow(kPi * Lw / (4.0 * b), 1.0 / 6.0);
    m_fRoll = static_cast<float>(fSigmaP * m_fStateP);

    // Gusts.
    if (!m_bGustsPlanned)
        NextGust();
    if (m_fTime >= m_fNextGust) {
        m_fGustStart = m_fNextGust;
        m_fGustRise = m_random.Uniform(kGustRise[0], kGustRise[1]);
        m_fGustHold = m_random.Uniform(kGustHold[0], kGustHold[1]);
        const float fSize = static_cast<float>(fMeanWind * m_random.Uniform(kGustShare[0], kGustShare[1]));
        m_fGustSize = fSize > kLeastGust ? fSize : kLeastGust;
        const double fAngle = m_random.Uniform(0.0, 2.0 * kPi); // the direction in calm air
        m_vGustDir = fMeanWind > 0.1f ? Vector(vWind.x, 0.0f, vWind.z) * (1.0f / fMeanWind)
                                      : Vector(static_cast<float>(portable::Cos(fAngle)), 0.0f,
                                               static_cast<float>(portable::Sin(fAngle)));
        m_fGustFrontSpeed = fMeanWind > kLeastFrontSpeed ? fMeanWind : kLeastFrontSpeed;
        m_fGustFrontAt = vPos | m_vGustDir;
        NextGust();
    }
}

Vector Turbulence::GustAt(const Vector &vPoint) const
{
    // Seconds since the front passed this point.
    const double t = m_fTime - m_fGustStart - ((vPoint | m_vGustDir) - m_fGustFrontAt) / m_fGustFrontSpeed;
    double f = 0.0;
    if (t <= 0.0)
        f = 0.0;
    else if (t < m_fGustRise)
        f = 0.5 * (1.0 - portable::Cos(kPi * t / m_fGustRise));
    else if (t < m_fGustRise + m_fGustHold)
        f = 1.0;
    else if (t < 2.0 * m_fGustRise + m_fGustHold)
        f = 0.5 * (1.0 + portable::Cos(kPi * (t - m_fGustRise - m_fGustHold) / m_fGustRise));
    return m_vGustDir * static_cast<float>(m_fGustSize * f);
}

Vector Turbulence::At(const Vector &vPoint) const
{
    if (m_nLevel == OFF)
        return Vector(0.0f, 0.0f, 0.0f);
    const Vector d = vPoint - m_vProbe;
    const float fAlong = d | m_vAlong, fAcross = d | m_vAcross;
    return m_vAlong * m_fU + m_vAcross * (m_fV + m_fGradV * fAlong) +
           Vector(0.0f, m_fW + m_fGradW * fAlong + m_fRoll * fAcross, 0.0f) + GustAt(vPoint);
}
