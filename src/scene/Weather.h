#pragma once
// The air: one steady, uniform wind (a horizontal speed, a horizontal direction and a vertical
// speed that the pilot sets, turned into the mean air velocity m_vWind), and on top of it, when
// the pilot chooses them, turbulence with gusts and thermals (both off at start). AirAt gives the
// air's velocity at a point: the mean wind alone while both are off.

#include "math/Vector.h"
#include "physics/Force.h"
#include "scene/Thermals.h"
#include "scene/Turbulence.h"

#include <cstdint>

class Anemoscope;
class VisualList;

class Weather {
public:
    Weather();
    ~Weather();
    Weather(const Weather &) = delete;
    Weather &operator=(const Weather &) = delete;

    // Makes the anemoscope and sets the initial wind: 5 km/h at 90 degrees. Returns 1.
    unsigned char Init();
    void AddVisual(VisualList *pVisualList);
    void RemoveVisual();
    // Once a frame: the wind text, the wind keys, the anemoscope's arrows.
    void Tick();
    // Speeds in m/s, direction in degrees; stored as given.
    void SetWind(float fWindHorizontalSpeed, float fWindHorizontalDirectionDeg, float fWindVerticalSpeed);
    void GetWind(float *pfWindHorizontalSpeed, float *pfWindHorizontalDirectionDeg, float *pfWindVerticalSpeed);
    void CalcWindVector();
    void Draw();

    // The turbulence level (Turbulence::OFF ... STRONG) and the thermals (Thermals::OFF ... MANY).
    void SetAir(int nTurbulence, int nThermals);
    // Seeds the air's random streams (the journal keeps the seed).
    void SeedAir(uint64_t nSeed);
    // The air's velocity at a point, world axes, m/s: the mean wind, the turbulence and gusts about
    // the model, the thermals.
    Vector AirAt(const Vector &vPoint) const;
    // Moves the turbulence and the thermals on by one frame step about the flown model.
    void StepAir();

    Anemoscope *m_pAnemoscope;
    float m_fWindHorizontalDirectionDeg; // 0 moves the air towards -z, 90 towards +x
    float m_fWindHorizontalSpeed;        // m/s
    float m_fWindVerticalSpeed;          // m/s, positive upwards
    Vector m_vWind;                      // air velocity, world axes, m/s
    int m_bShowWindSpeed;
    Turbulence m_turbulence;
    Thermals m_thermals;

private:
    // With the wind text, an arrow standing on the ground at the nearest thermal's centre, as tall
    // as 5 m for each m/s of its rising air.
    void MarkNearestThermal();
    // Where the flown model is (the runway's centre without one).
    Vector ModelPosition() const;
    VisualList *m_pVisualList;
    Force m_forceThermal;
    Frame m_frameGround;
    int m_nThermalMarkID;
};
