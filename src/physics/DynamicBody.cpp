#include "physics/DynamicBody.h"

#include "core/Assert.h"
#include "core/RealTimeSync.h"
#include "platform/Exit.h"
#include "platform/Pump.h"

#include <cstdio>
#include <new>

static const char strAssertFile[] = __FILE__;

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

    ms_mAux.AssignRotationMatrix(ms_vIncPosAng);
    m_mSys = m_mSys * ms_mAux;

    unsigned char bExist = 0;
    m_mSysInv = m_mSys.Inv(&bExist);
    if (!bExist)
        plat::Beep(4000, 10);
}

Vector DynamicBody::VelAtBodyPoint(const Vector &vBodyPos) const
{
    return m_vVel + ((vBodyPos * m_mSys) & m_vVelAng);
}
