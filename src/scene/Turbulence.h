#pragma once
// Turbulence and gusts: the air's motion about the mean wind, at one of four levels (Off, Light,
// Moderate, Strong; Off leaves the steady wind alone).
//
// The turbulence is a Dryden field as the model meets it flying through the air at its airspeed V
// (at least 2 m/s: the air never stands quite still): along the flight u, across it v (both of
// the horizontal intensity sigma = max(floor, k x the mean wind), Light 0.3 m/s and 0.10,
// Moderate 0.6 m/s and 0.20, Strong 1.2 m/s and 0.30) and up w (0.7 sigma). u has the Dryden
// spectrum of first order (correlation time L / V), v and w the one of second order
// (1 + sqrt3 T s) / (1 + T s)^2, T = L / V. The length scales are those of the low-altitude Dryden
// model, from the height h: L of u and v = h / (0.177 + 0.000823 h)^1.2 with h in feet, L of
// w = h, each at least 3 m, held above 1000 ft. Across the model the field varies as a
// real one does: w and v change along the flight path (their gradients, the Dryden pitch and yaw
// gusts) and w across the span (the Dryden roll gust, from the model's span), so each wing and the
// tail meet air of their own and a gust rolls and yaws the model.
//
// Gusts: a rise of the wind along its direction by 30-60 % of its speed (at least 1 m/s), over 1-2
// s, held 1-3 s and gone again over the rise time; one every 10-40 s at Moderate, twice as often
// at Strong, half as often at Light. A gust is a front carried by the wind: points upwind meet it
// first.
//
// Every draw comes from the stream seeded with Seed, and the field moves on only in Step (once a
// frame of flight), so the same seed and the same flight give the same air.

#include "math/RandomStream.h"
#include "math/Vector.h"

#include <cstdint>
#include <string>

class Turbulence {
public:
    enum enLevel { OFF = 0, LIGHT = 1, MODERATE = 2, STRONG = 3, LEVELS = 4 };
    static const char *const ms_strLevelName[LEVELS]; // "Off", "Light", "Moderate", "Strong"

    // The horizontal intensity at a level in a mean wind of this speed, m/s; the vertical is
    // VERTICAL_RATIO of it.
    static float HorizontalSigma(int nLevel, float fMeanWind);
    static constexpr float VERTICAL_RATIO = 0.7f;
    // The Dryden length scales at a height above the ground, m.
    static float HorizontalLengthScale(float fHeight);
    static float VerticalLengthScale(float fHeight);
    // The shortest and longest time from one gust to the next at a level, s.
    static void GustInterval(int nLevel, float *pfShortest, float *pfLongest);
    // The speed below which the air is taken to pass the model at this one, m/s.
    static constexpr float LEAST_SPEED = 2.0f;

    Turbulence();

    // The level of a name (its letters in any case), -1 for none.
    static int LevelOf(const std::string &strName);
    // A level from OFF to STRONG (outside, the nearest of them).
    void SetLevel(int nLevel);
    int Level() const { return m_nLevel; }
    void Seed(uint64_t nSeed);

    // Moves the air on by fDt seconds about a model at vPos, moving through the air at vAirVel
    // (its velocity less the mean wind), of span fSpan (m), in the mean wind vWind.
    void Step(float fDt, const Vector &vPos, const Vector &vAirVel, const Vector &vWind, float fSpan);
    // The turbulence and gust velocity of the air at a point near the model, world axes, m/s.
    Vector At(const Vector &vPoint) const;

    // The Dryden components at the model after the last step, m/s: along the flight, across, up.
    float Along() const { return m_fU; }
    float Across() const { return m_fV; }
    float Up() const { return m_fW; }
    // The gust at the model after the last step, m/s.
    Vector Gust() const { return m_nLevel == OFF ? Vector(0.0f, 0.0f, 0.0f) : GustAt(m_vProbe); }

private:
    Vector GustAt(const Vector &vPoint) const;
    void NextGust();
    // One Dryden stage of first order: x moves on with the decay a, keeping unit variance.
    double Stage(double x, double a);

    int m_nLevel;
    RandomStream m_random;
    double m_fTime;
    // The Dryden states (unit variance) and the low passes of the gradients.
    double m_fStateU, m_fStateV1, m_fStateV2, m_fStateW1, m_fStateW2, m_fStateP, m_fSlowV, m_fSlowW;
    // What the last step left: where the model was, its axes of flight, the field there.
    Vector m_vProbe, m_vAlong, m_vAcross;
    float m_fU, m_fV, m_fW, m_fGradV, m_fGradW, m_fRoll;
    // The gust under way (m_fGustStart past now when none is), and when the next one comes.
    double m_fGustStart, m_fGustRise, m_fGustHold, m_fNextGust;
    float m_fGustSize, m_fGustFrontSpeed, m_fGustFrontAt;
    Vector m_vGustDir;
    bool m_bGustsPlanned;
};
