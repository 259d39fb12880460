#include "scene/CameraShip.h"

// STAND-IN: turns the ship so that it looks along -v3 at its target, v2 up.
void CameraShip::LookAtTarget()
{
    if (!m_pTarget)
        return;
    Vector vBack = m_vPos - m_pTarget->m_vPos;
    if (vBack.Magnitude() < 1e-6f)
        return;
    vBack.Normalize(nullptr);
    Vector vRight = Vector(0, 1, 0) & vBack;
    if (vRight.Magnitude() < 1e-6f)
        vRight = Vector(1, 0, 0);
    vRight.Normalize(nullptr);
    Vector vUp = vBack & vRight;
    m_mSys.v1 = vRight;
    m_mSys.v2 = vUp;
    m_mSys.v3 = vBack;
}
