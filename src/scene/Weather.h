#pragma once
// One steady, uniform wind: a horizontal speed, a horizontal direction and a vertical speed that
// the pilot sets, turned into the air velocity m_vWind that holds everywhere in the scene.

#include "math/Vector.h"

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

    Anemoscope *m_pAnemoscope;
    float m_fWindHorizontalDirectionDeg; // 0 moves the air towards -z, 90 towards +x
    float m_fWindHorizontalSpeed;        // m/s
    float m_fWindVerticalSpeed;          // m/s, positive upwards
    Vector m_vWind;                      // air velocity, world axes, m/s
    int m_bShowWindSpeed;
};
