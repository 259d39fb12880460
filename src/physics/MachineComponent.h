#pragma once
// A part of a machine with its own pose, mass and force slots; the base of a wing.

#include "math/Matrix33.h"
#include "physics/Force.h"

class MachineComponent {
public:
    explicit MachineComponent(int nMaxForce);
    virtual ~MachineComponent();
    MachineComponent(const MachineComponent &) = delete;
    MachineComponent &operator=(const MachineComponent &) = delete;

    virtual void CalcForces() = 0;

    // Copies the whole force into slot nForceID; false for an index outside the slots.
    bool AddForce(int nForceID, Force *pForce);
    void ClearForces() { m_nCurrentForce = 0; }

    Vector m_vPos;      // position in the owner's body axes
    Matrix33 m_mSys;    // orientation in the owner's body axes
    float m_fMass;
    Vector m_vInertia;
    char *m_strName;
    Force *m_pForce;    // m_nMaxForce slots, owned
    int m_nCurrentForce;
    int m_nMaxForce;
};
