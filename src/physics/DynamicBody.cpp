#include "physics/DynamicBody.h"

#include "core/Assert.h"
#include "core/RealTimeSync.h"
#include "platform/Exit.h"
#include "platform/Pump.h"

#include <cstdio>
#include <new>

static const char strAssertFile[] = __FILE__;

namespace {
// Component by component.
Vector Times(const Vector &a, const Vector &b) { return Vector(a.x * b.x, a.y * b.y, a.z * b.z); }
// The angular velocity (world axes) of a body in the attitude mSys with this angular momentum.
Vector AngularVelocity(const Vector &vMomentum, const Matrix33 &mSys, const Matrix33 &mSysInv, const Vector &vI)
{
    return ((vMomentum * mSysInv) / vI) * mSys;
}
} // namespace

Vector DynamicBody::ms_vFSum;
Vector DynamicBody::ms_vMSum;
Vector DynamicBody::ms_vAcc;
Vector DynamicBody::ms_vAccAng;
Vector DynamicBody::ms_vIncPosAng;
Matrix33 DynamicBody::ms_mAux;
const Vector DynamicBody::ms_vGuard(0.123f, 0.456f, 0.789f);

DynamicBody::DynamicBody(unsigned int nForceVal)
    : m_vVel(), m_vVelAng(), m_fMass(0.0f), m_vI(), m_pvfF(nullptr), m_nForce(0), m_mSysInv(1.0f),
      m_nAllocatedForce(0)
{
    m_pvfF = new (std::nothrow) Force[nForceVal + 1];
    AssertFile(m_pvfF, strAssertFile, __LINE__);
    m_nForce = nForceVal;
    m_nAllocatedForce = static_cast<int>(nForceVal) + 1;
    m_pvfF[m_nForce].m_vDir = ms_vGuard;
    m_pvfF[m_nForce].m_vPos = ms_vGuard;
}

DynamicBody::DynamicBody() : m_pvfF(nullptr), m_nForce(0), m_nAllocatedForce(0)
{
    AssertMessageFile(0L, strAssertFile, __LINE__,
                      "Please call the constructor  DynamicBody::DynamicBody(int nForceVal)  instead.");
}

DynamicBody::DynamicBody(DynamicBody &) : StaticBody(), m_pvfF(nullptr), m_nForce(0), m_nAllocatedForce(0)
{
    AssertFile(0L, strAssertFile, __LINE__);
}

DynamicBody::~DynamicBody()
{
    AssertFile(m_pvfF, strAssertFile, __LINE__);
    delete[] m_pvfF;
    m_pvfF = nullptr;
}

int DynamicBody::SetNumberOfForces(unsigned int nForceVal)
{
    AssertFile(m_pvfF, strAssertFile, __LINE__);
    delete[] m_pvfF;
    m_pvfF = new (std::nothrow) Force[nForceVal + 1];
    if (m_pvfF == nullptr) {
        std::printf("Can't allocate memory in SetNumberOfForces()");
        plat::Exit(1);
    }
    m_nForce = nForceVal;
    m_nAllocatedForce = static_cast<int>(nForceVal) + 1;
    m_pvfF[m_nForce].m_vDir = ms_vGuard;
    m_pvfF[m_nForce].m_vPos = ms_vGuard;
    return 1;
}

void DynamicBody::ExertForces(float fDt)
{
    if (fDt == -1.0f)
        fDt = RealTimeSync::dt;

    AssertFile(m_pvfF, strAssertFile, __LINE__);
    const Force &guard = m_pvfF[m_nForce];
    AssertMessageFile(guard.m_vDir == ms_vGuard && guard.m_vPos == ms_vGuard, strAssertFile, __LINE__,
                      "Warning! One of your Dynamic Bodies is using Forces out of the array limits!\n"
                      "Check index of m_pvfF[]\n");
    AssertFile(static_cast<long>(m_nAllocatedForce - 1) >= static_cast<long>(m_nForce), strAssertFile, __LINE__);

    ms_vFSum = 0.0f;
    ms_vMSum = 0.0f;
    for (unsigned int i = 0; i < m_nForce; ++i) {
        const Force &f = m_pvfF[i];
        ms_vFSum = ms_vFSum + f.m_vDir;
        const Vector vF = -(f.m_vDir * m_mSysInv);
        const Vector &p = f.m_vPos;
        ms_vMSum.x += p.y * vF.z - p.z * vF.y;
        ms_vMSum.y += p.z * vF.x - p.x * vF.z;
        ms_vMSum.z += p.x * vF.y - p.y * vF.x;
    }

    AssertFile(m_vI.x != 0.0f && m_vI.y != 0.0f && m_vI.z != 0.0f, strAssertFile, __LINE__);
    ms_vMSum = ms_vMSum / m_vI;
    ms_vAccAng = ms_vMSum * m_mSys;

    AssertFile(m_fMass != 0.0f, strAssertFile, __LINE__);
    ms_vAcc = ms_vFSum / m_fMass;

    m_vVel = m_vVel + ms_vAcc * fDt;
    m_vPos = m_vPos + m_vVel * fDt;

    m_vVelAng = m_vVelAng + ms_vAccAng * fDt;
    ms_vIncPosAng = m_vVelAng * fDt;

    // Euler's equations in full: the moment changes the angular momentum, and the body turns under
    // it, so a body whose moments of inertia differ also turns its angular velocity as it rotates
    // (the gyroscopic term omega x I omega). The momentum of the new angular velocity is kept in
    // world axes across the rotation of the step; the body turns by the angular velocity of that
    // momentum half-way through the rotation, and gets the angular velocity of the momentum in its
    // new attitude. With equal moments of inertia the term is zero and the velocity stays as it is.
    const bool bGyroscopic = !(m_vI.x == m_vI.y && m_vI.y == m_vI.z);
    Vector vMomentum;
    if (bGyroscopic) {
        vMomentum = Times(m_vVelAng * m_mSysInv, m_vI) * m_mSys;
        ms_mAux.AssignRotationMatrix(ms_vIncPosAng * 0.5f);
        const Matrix33 mHalf = m_mSys * ms_mAux;
        ms_vIncPosAng = AngularVelocity(vMomentum, mHalf, mHalf.Inv(nullptr), m_vI) * fDt;
    }

    ms_mAux.AssignRotationMatrix(ms_vIncPosAng);
    m_mSys = m_mSys * ms_mAux;

    unsigned char bExist = 0;
    m_mSysInv = m_mSys.Inv(&bExist);
    if (!bExist)
        plat::Beep(4000, 10);
    else if (bGyroscopic)
        m_vVelAng = AngularVelocity(vMomentum, m_mSys, m_mSysInv, m_vI);
}

Vector DynamicBody::VelAtBodyPoint(const Vector &vBodyPos) const
{
    return m_vVel + ((vBodyPos * m_mSys) & m_vVelAng);
}
