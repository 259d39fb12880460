/*
 * Allocates a part's force slots once at construction, fills them by checked index and frees them
 * on destruction.
 */
#include "physics/MachineComponent.h"

#include "core/Assert.h"

#include <new>

static const char strAssertFile[] = __FILE__;

MachineComponent::MachineComponent(int nMaxForce)
    : m_vPos(), m_mSys(), m_fMass(0.0f), m_vInertia(), m_strName(nullptr), m_pForce(nullptr), m_nCurrentForce(0),
      m_nMaxForce(nMaxForce)
{
    // A count of zero or less still allocates one slot, but AddForce then refuses every index
    // because m_nMaxForce keeps the count as given.
    m_pForce = new (std::nothrow) Force[nMaxForce > 0 ? nMaxForce : 1];
    if (m_pForce == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
}

MachineComponent::~MachineComponent()
{
    AssertFile(m_pForce, strAssertFile, __LINE__);
    delete[] m_pForce;
    m_pForce = nullptr;
}

bool MachineComponent::AddForce(int nForceID, Force *pForce)
{
    if (nForceID < 0 || nForceID >= m_nMaxForce)
        return false;
    m_pForce[nForceID] = *pForce;
    return true;
}
