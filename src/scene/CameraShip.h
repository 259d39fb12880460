#pragma once
// A small virtual rigid body of 1 kg that carries a camera, so the view moves with inertia: the
// keypad pushes and turns it, "look at" turns it towards a target body, "follow" chases the
// target, and a righting couple keeps it upright.

#include "physics/DynamicBody.h"

class ParticleSystem;

class CameraShip : public DynamicBody {
public:
    CameraShip();
    ~CameraShip() override;
    CameraShip(const CameraShip &) = delete;
    CameraShip &operator=(const CameraShip &) = delete;

    void CalcForces() override;
    virtual void AddSpecialForces() {}

    void SetTarget(DynamicBody *pbodyTarget);
    void InitParticleSystem(int nNumberOfParticles);
    void Init();
    void AddVisual();
    void UpdateParticleSystem();
    // One step over the current frame time.
    void Tick();
    // Turns the ship at once to face the target.
    void LookAtTarget();
    // Moves the ship along the line to the target until it is at most fMaxDistance from it.
    void GetCloseToTarget(float fMaxDistance);
    void StepFollowTarget();
    void StepLookAtTarget();
    void FollowAltitude();
    void VerticalBalance();

    unsigned char m_bFollow;
    unsigned char m_bLookAt;
    unsigned char m_bLookUsingVel; // look-at aims 0.2 s ahead of a moving target
    DynamicBody *m_pbodyTarget;
    ParticleSystem *m_pParticleSystem;
};
