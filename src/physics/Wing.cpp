/*
 * Turns the air velocity and control input at one lifting surface into a lift and a drag force.
 * Values from the definition file arrive in the shared ms_InitVal by way of ms_pVariableListWing;
 * InitObjectFromInitStruct passes them to InitWing, which sets the members CalcForces works from.
 * InitWing has to run before CalcForces and before destruction, since both use the aerofoil it
 * creates. As the record is shared, one wing must be initialised before the next wing's values are
 * read into it.
 */
#include "physics/Wing.h"

#include "core/Assert.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "math/PortableMath.h"
#include "physics/Aerofoil.h"

#include <cmath>
#include <cstring>

static const char strAssertFile[] = __FILE__;

Wing::InitVal Wing::ms_InitVal;

ProgramableObject::Variable Wing::ms_pVariableListWing[] = {
    {"vPos", T_VECTOR, NEEDED, &Wing::ms_InitVal.vPos},
    {"fArea", T_FLOAT, NEEDED, &Wing::ms_InitVal.fArea},
    {"fChord", T_FLOAT, NOT_NEEDED, &Wing::ms_InitVal.fChord},
    {"vDir", T_VECTOR, NEEDED, &Wing::ms_InitVal.vDir},
    {"vNormal", T_VECTOR, NEEDED, &Wing::ms_InitVal.vNormal},
    {"fileAerofoil", T_STRING, NEEDED, &Wing::ms_InitVal.strAerofoilFileName},
    {"eWingTypeForSlide", T_INT, NOT_NEEDED, &Wing::ms_InitVal.eWingTypeForSlide},
    {"fSlipStreamVelThrustRatio", T_FLOAT, NOT_NEEDED, &Wing::ms_InitVal.fSlipStreamVelThrustRatio},
    {"fControlSurfaceMaxDeflectionAngleDeg", T_FLOAT, NOT_NEEDED, &Wing::ms_InitVal.fControlSurfaceMaxDeflectionAngleDeg},
    {"", T_FLOAT, NOT_NEEDED, nullptr},
};

namespace {

// The 7 key of the main keyboard row: while it is held, sideslip blanks part of a high wing.
constexpr int KEY_SLIDE_REDUCTION = kKey7;

// Rounding can push the dot product of two unit vectors slightly past 1, where the arc cosine is
// undefined, so the argument is clamped first.
float ClampedAcos(float f)
{
    if (f > 1.0f)
        f = 1.0f;
    if (f < -1.0f)
        f = -1.0f;
    return portable::Acos(f);
}

// Keeps a coefficient below MAX_COEFFICIENT in magnitude; a coefficient that is not a number
// (only a broken aerofoil table can give one) counts as the largest.
float LimitCoefficient(float f)
{
    // The negated comparison is deliberate: every ordered comparison with NaN is false, so NaN
    // takes this branch, which a plain >= test would let through.
    if (!(f < Wing::MAX_COEFFICIENT))
        return Wing::MAX_COEFFICIENT;
    if (!(f > -Wing::MAX_COEFFICIENT))
        return -Wing::MAX_COEFFICIENT;
    return f;
}

} // namespace

Wing::Wing()
    : MachineComponent(2), m_fArea(0.0f), m_fChord(0.0f), m_fSlipStreamVelThrustRatio(1.0f), m_paerofoil(nullptr),
      m_fControlSurfaceMaxDeflectionAngle(0.0f), m_fControlSurfaceMaxDeflectionAngleDeg(0.0f),
      m_eWingTypeForSlide(eDoNotSlide)
{
    m_pPOVariableList = ms_pVariableListWing;
}

Wing::~Wing()
{
    AssertFile(m_paerofoil, strAssertFile, __LINE__);
    m_paerofoil->Release();
    m_paerofoil = nullptr;
}

unsigned char Wing::InitObjectFromInitStruct()
{
    const InitVal &r = ms_InitVal;
    InitWing(r.strAerofoilFileName, r.fArea, r.fChord, r.vNormal, r.vDir, r.vPos, r.fSlipStreamVelThrustRatio,
             r.fControlSurfaceMaxDeflectionAngleDeg, static_cast<enumWingTypeForSlide>(r.eWingTypeForSlide));
    // The wing takes the file name from the record (the registry keeps its own copy); every wing
    // block must give its own.
    delete[] ms_InitVal.strAerofoilFileName;
    // Without the null the record would keep a pointer to freed memory, and InitWing's assertion
    // on the name could not tell that a later block gave none.
    ms_InitVal.strAerofoilFileName = nullptr;
    return 1;
}

// Zero stands for eDoNotSlide and for no control deflection; the slipstream ratio becomes 0 here,
// unlike the 1 the constructor sets.
void Wing::SetDefaultValueInitVal() { std::memset(static_cast<void *>(&ms_InitVal), 0, sizeof ms_InitVal); }

void Wing::InitWing(const char *strAerofoilFilename, float fArea, float fChord, const Vector &vNormal,
                    const Vector &vDir, const Vector &vPos, float fSlipStreamVelThrustRatio,
                    float fControlSurfaceMaxDeflectionAngleDeg, enumWingTypeForSlide eWingTypeForSlide)
{
    AssertFile(strAerofoilFilename, strAssertFile, __LINE__);
    m_fArea = fArea;
    m_fChord = fChord;
    m_vPos = vPos;
    m_fSlipStreamVelThrustRatio = fSlipStreamVelThrustRatio;
    m_fControlSurfaceMaxDeflectionAngle = fControlSurfaceMaxDeflectionAngleDeg * 3.14159265358979f / 180.0f;
    m_fControlSurfaceMaxDeflectionAngleDeg = fControlSurfaceMaxDeflectionAngleDeg;
    m_eWingTypeForSlide = eWingTypeForSlide;
    m_paerofoil = CreateAerofoil(strAerofoilFilename);

    m_mSys.v1 = vDir;
    m_mSys.v2 = vNormal;
    m_mSys.v1.Normalize(nullptr);
    m_mSys.v2.Normalize(nullptr);
    // The direction is kept and the normal loses its component along it: (1,0,0) with (0.6,0.8,0)
    // gives (0,0.8,0). The result can be shorter than 1, which is why CalcForces normalises the
    // axes again. The two inputs must not be parallel, or their cross product is zero and no
    // normal is left.
    const Vector a = m_mSys.v1 & m_mSys.v2;
    m_mSys.v2 = a & m_mSys.v1;
    m_mSys.v3 = m_mSys.v1 & m_mSys.v2;
    m_mSys.v3.Normalize(nullptr);
}

void Wing::CalcForces(const Matrix33 &mSys, const Vector &vAirVel, float fNormalizedAngleOfControlSurface,
                      Force *pforceLift, Force *pforceDrag, float *pfAngleOfAttack, float *pfAngleOfSlide)
{
    const float fDelta = m_fControlSurfaceMaxDeflectionAngle * fNormalizedAngleOfControlSurface;
    *pfAngleOfAttack = 0.0f;
    *pfAngleOfSlide = 0.0f;

    const float fV2 = vAirVel | vAirVel;
    const float fV = std::sqrt(fV2);
    // Below 0.01 m/s the flow has no usable direction to normalise, so the forces are zero and
    // both angles stay 0.
    if (fV2 < 0.0001f) {
        pforceLift->m_vDir = 0.0f;
        pforceDrag->m_vDir = 0.0f;
        return;
    }

    // Brings the wing's axes from body to world axes, where vAirVel is given.
    Matrix33 w = m_mSys * mSys;
    w.v1.Normalize(nullptr);
    w.v2.Normalize(nullptr);
    w.v3.Normalize(nullptr);

    Vector u = vAirVel;
    u.Normalize(nullptr);
    // A is perpendicular to both the flow and the wing normal; B, built from it, is the flow's
    // direction projected onto the wing plane. The angle between B and u is therefore the angle of
    // attack.
    Vector A = u & w.v2;
    A.Normalize(nullptr);
    Vector B = w.v2 & A;
    B.Normalize(nullptr);

    float fAlpha = ClampedAcos(B | u);
    // The arc cosine gives only the size of the angle; the sign is positive when the air moves
    // towards the normal's side. With B | u = 0.995 and w.v2 | u = -0.1 the angle is about -0.1
    // rad.
    if ((w.v2 | u) < 0.0f)
        fAlpha = -fAlpha;
    *pfAngleOfAttack = fAlpha;

    float fIneffectiveArea = 0.0f;
    float fBeta = 0.0f;
    if (m_eWingTypeForSlide != eDoNotSlide) {
        // The slide is measured from -v1, so air flowing straight back along the wing's direction
        // axis gives 0; v3 supplies the sign.
        fBeta = ClampedAcos(B | -w.v1);
        if ((B | w.v3) < 0.0f)
            fBeta = -fBeta;
        *pfAngleOfSlide = fBeta;
        // Over one chord the flow drifts sideways by chord * tan(beta), and that drift times the
        // chord is the blanked area: a chord of 0.2 m at 0.1 rad gives about 0.004 m^2. The sign
        // is kept for now because the left type uses negative values and the right type positive
        // ones.
        fIneffectiveArea = m_fChord * portable::Tan(fBeta) * m_fChord;
        if (m_eWingTypeForSlide == eHiWingLeft) {
            if (fIneffectiveArea > 0.0f)
                fIneffectiveArea = 0.0f;
            fIneffectiveArea = -fIneffectiveArea;
        } else if (m_eWingTypeForSlide == eHiWingRight) {
            if (fIneffectiveArea < 0.0f)
                fIneffectiveArea = 0.0f;
        } else {
            // Other slide types are refused when the aircraft file is read.
            fIneffectiveArea = 0.0f;
        }
        if (KeyboardBase::ms_cKeyBuffer[KEY_SLIDE_REDUCTION] == 0)
            fIneffectiveArea = 0.0f;
        if (fIneffectiveArea < 0.0f)
            fIneffectiveArea = 0.0f;
        // The tangent grows without bound towards 90 degrees, so the loss is capped at an eighth
        // of the wing: 0.015 m^2 for an area of 0.12 m^2.
        if (fIneffectiveArea > m_fArea / 8.0f)
            fIneffectiveArea = m_fArea / 8.0f;
    }

    float fCl, fCd;
    m_paerofoil->GetClCdCp(fAlpha, fBeta, &fCl, &fCd, nullptr);
    // The divisor is 20 degrees in radians, so the control surface adds lift coefficient in
    // proportion, 0.9 at 20 degrees and 0.45 at 10. This comes before the limit so that the sum is
    // what gets limited.
    fCl += fDelta / 0.3490658503988659f * 0.9f;
    fCl = LimitCoefficient(fCl);
    fCd = LimitCoefficient(fCd);

    const float q = HALF_RHO * fV2;
    const float fLift = (m_fArea - fIneffectiveArea) * fCl * q;
    const float fDrag = m_fArea * fCd * (q + 0.1f * m_fArea * fV);

    // Perpendicular to the flow and on the normal's side, so a positive coefficient pushes the
    // wing towards its normal.
    Vector vLiftDir = A & vAirVel;
    vLiftDir.Normalize(nullptr);

    pforceLift->m_vPos = m_vPos;
    pforceDrag->m_vPos = m_vPos;
    pforceLift->m_vDir = vLiftDir * fLift;
    pforceDrag->m_vDir = u * fDrag;
    if (fLift > 1000.0f)
        pforceLift->m_vDir = 0.0f;
    if (fDrag > 1000.0f)
        pforceDrag->m_vDir = 0.0f;
}
