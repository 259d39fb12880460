#pragma once
// STAND-IN: the aircraft of the flight-physics work: parked at the reset pose, not stepped.
#include "math/Frame.h"
#include "math/Vector.h"

class Aircraft : public Frame {
public:
    Aircraft()
    {
        m_vPos = Vector(0, 0.3f, 0);
        for (float *&p : m_ppInputAxis)
            p = &m_fZero;
    }
    virtual ~Aircraft() {}
    unsigned char Init() { return 1; }
    void Tick(float) {}

    Vector m_vVel;
    Vector m_vVelAng;
    float m_fThrust = 0;
    float *m_ppInputAxis[6];
    int m_nCurrentController = 0;
    float m_fLAngleAttack = 0, m_fRAngleAttack = 0;
    float m_fAirVelCM = 0;

private:
    float m_fZero = 0;
};
