#pragma once
// STAND-IN: the ground target of the scene work: shown and stepped, not drawn yet.
#include "physics/DynamicBody.h"

// A body, so that bullets can take it as a target.
class Tank : public DynamicBody {
public:
    Tank() : DynamicBody(3)
    {
        m_fMass = 10.0f;
        m_vI = Vector(1.0f, 1.0f, 1.0f);
    }
    void CalcForces() override {}
    void AddVisual() {}
    void RemoveVisual() {}
    void Tick(float) {}
};
