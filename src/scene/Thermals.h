#pragma once
// Thermals: columns of rising air over the field, at one of three levels (Off, Few, Many: 3 or 6
// at a time). Each has a core speed of 1-3 m/s and a radius R of 20-60 m, lives 2-5 minutes
// (growing over its first 30 s and fading over its last) and drifts with the mean wind. Across
// a column the vertical air speed has the bell-shaped profile w = core e^-x (1 - x), x = (r / R)^2:
// the core speed at the centre, nothing at one radius, a ring of sinking air beyond it (the most,
// 0.135 of the core, at 1.41 radii; -0.055 of it at 2 radii), so that the column moves no air up
// or down as a whole. Near the ground the air cannot rise: the speed grows with the height h as
// 1 - e^(-h / 15 m). A thermal that ends is followed by a new one upwind of the field, so that it
// drifts across it.
//
// Every draw comes from the stream seeded with Seed, and the thermals move on only in Step.

#include "math/RandomStream.h"
#include "math/Vector.h"

#include <cstdint>
#include <string>

class Thermals {
public:
    enum enLevel { OFF = 0, FEW = 1, MANY = 2, LEVELS = 3 };
    static const char *const ms_strLevelName[LEVELS]; // "Off", "Few", "Many"
    static constexpr int MAX_THERMALS = 6;

    struct Thermal {
        Vector vCentre; // on the ground (y 0), m
        float fCore;    // the rising speed at the centre when grown, m/s
        float fRadius;  // m
        float fAge;     // s
        float fLife;    // s
    };
    // The profile across a column at r / R.
    static float Profile(float fRadii);
    // How grown a thermal is at its age, 0 to 1.
    static float Grown(const Thermal &thermal);
    // The share of the column's speed at a height, m.
    static float AtHeight(float fHeight);

    Thermals();

    // The level of a name (its letters in any case), -1 for none.
    static int LevelOf(const std::string &strName);
    // A level from OFF to MANY (outside, the nearest of them). Turned on, the field is filled with
    // thermals of every age.
    void SetLevel(int nLevel);
    int Level() const { return m_nLevel; }
    void Seed(uint64_t nSeed);

    // Moves the thermals on by fDt seconds in the mean wind vWind: they drift, grow, fade and are
    // followed by new ones.
    void Step(float fDt, const Vector &vWind);
    // The vertical speed of the air at a point, m/s (up positive).
    float VerticalAt(const Vector &vPoint) const;

    int Count() const { return m_nCount; }
    const Thermal &At(int i) const { return m_thermal[i]; }
    // The thermal whose centre is nearest the point, null when there is none.
    const Thermal *Nearest(const Vector &vPoint) const;
    // Puts a thermal in place of all others (the level stays); false for none at OFF.
    bool PlaceOnly(const Thermal &thermal);

private:
    // A new thermal upwind of the field; bAnyAge: of any age (when the field is filled).
    Thermal NewThermal(const Vector &vWind, bool bAnyAge);
    int Wanted() const;

    int m_nLevel;
    RandomStream m_random;
    Thermal m_thermal[MAX_THERMALS];
    int m_nCount;
    Vector m_vLastWind;
};
