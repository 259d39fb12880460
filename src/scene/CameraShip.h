#pragma once
// STAND-IN: the camera ship of the scene work: a frame that can look at its target.
#include "math/Frame.h"

class CameraShip : public Frame {
public:
    void InitParticleSystem(int) {}
    unsigned char Init() { return 1; }
    void SetTarget(Frame *pTarget) { m_pTarget = pTarget; }
    void Tick() {}
    void LookAtTarget();
    Frame *m_pTarget = nullptr;
    unsigned char m_bFollow = 0;
};
