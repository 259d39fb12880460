#pragma once
// A rigid body with mass and inertia, moved by an array of forces. The derived class fills the
// forces in its CalcForces and then calls ExertForces, which sums forces and moments and takes one
// explicit step of velocity, position, angular velocity and orientation, the rotation by Euler's
// equations (a body of unequal moments of inertia keeps its angular momentum as it turns).

#include "physics/Force.h"
#include "physics/StaticBody.h"

class DynamicBody : public StaticBody {
public:
    // The only usable constructor: nForceVal forces plus the guard element behind them.
    explicit DynamicBody(unsigned int nForceVal);
    // These exist only to fail: a body needs its number of forces.
    DynamicBody();
    DynamicBody(DynamicBody &);
    ~DynamicBody() override;

    // Replaces the force array by nForceVal fresh forces (all earlier force data is lost).
    int SetNumberOfForces(unsigned int nForceVal);
    // One step over fDt seconds; exactly -1.0 stands for the current frame step.
    void ExertForces(float fDt);
    // World velocity of a point given in body axes.
    Vector VelAtBodyPoint(const Vector &vBodyPos) const;
    virtual void CalcForces() = 0;

    Vector m_vVel;        // velocity of the centre of mass, world axes, m/s
    Vector m_vVelAng;     // angular velocity, world axes, rad/s
    float m_fMass;        // kg
    Vector m_vI;          // moments of inertia about the body x, y, z axes, kg m^2
    Force *m_pvfF;        // the force array, m_nAllocatedForce elements
    unsigned int m_nForce;
    Matrix33 m_mSysInv;   // inverse of m_mSys
    int m_nAllocatedForce;

    // Scratch values of the step, shared by all bodies.
    static Vector ms_vFSum;
    static Vector ms_vMSum;
    static Vector ms_vAcc;
    static Vector ms_vAccAng;
    static Vector ms_vIncPosAng;
    static Matrix33 ms_mAux;

    // The value written into the guard element.
    static const Vector ms_vGuard;

private:
    void AllocateForces(unsigned int nForceVal);
};
