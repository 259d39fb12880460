#pragma once
// One lifting surface of the aircraft (a main wing half, the tailplane, the fin, ...): its place
// and axes in the aircraft's body axes, its area and chord, its profile and the largest deflection
// of its control surface. CalcForces turns the air velocity at the surface and the control input
// into one lift and one drag force at the wing's reference point.

#include "deffile/ProgramableObject.h"
#include "physics/MachineComponent.h"

#include <cstdint>

class Aerofoil;

class Wing : public MachineComponent, public ProgramableObject {
public:
    enum enumWingTypeForSlide : int {
        eDoNotSlide = 0,
        eHiWingLeft = 1,
        eHiWingRight = 2,
        eLowWingLeft = 3,
        eLowWingRight = 4,
    };

    // The record the definition-file reader fills, shared by all wings and never reset between
    // wing blocks.
    struct InitVal {
        Vector vPos;
        float fArea;
        float fChord;
        int16_t eWingTypeForSlide;
        Vector vDir;
        Vector vNormal;
        char *strAerofoilFileName;
        float fSlipStreamVelThrustRatio;
        float fControlSurfaceMaxDeflectionAngleDeg;
    };
    static InitVal ms_InitVal;
    static Variable ms_pVariableListWing[];

    // Half the air density, kg/m^3.
    static constexpr float HALF_RHO = 0.6125f;
    // A coefficient is kept below this magnitude where it is used.
    static constexpr float MAX_COEFFICIENT = 19.99f;

    Wing();
    ~Wing() override;

    void CalcForces() override {}
    unsigned char InitObjectFromInitStruct() override;
    void SetDefaultValueInitVal() override;

    void InitWing(const char *strAerofoilFilename, float fArea, float fChord, const Vector &vNormal,
                  const Vector &vDir, const Vector &vPos, float fSlipStreamVelThrustRatio,
                  float fControlSurfaceMaxDeflectionAngleDeg, enumWingTypeForSlide eWingTypeForSlide);

    // Lift and drag for the aircraft orientation mSys and the air velocity vAirVel at the wing
    // (world axes); control input nominally -1 to +1. Writes both forces (world vector, body
    // point) and the angles of attack and slide (radians).
    void CalcForces(const Matrix33 &mSys, const Vector &vAirVel, float fNormalizedAngleOfControlSurface,
                    Force *pforceLift, Force *pforceDrag, float *pfAngleOfAttack, float *pfAngleOfSlide);

    float m_fArea;
    float m_fChord;
    float m_fSlipStreamVelThrustRatio;
    Aerofoil *m_paerofoil;
    float m_fControlSurfaceMaxDeflectionAngle; // radians
    float m_fControlSurfaceMaxDeflectionAngleDeg; // the same as the file gives it, degrees
    enumWingTypeForSlide m_eWingTypeForSlide;
};
