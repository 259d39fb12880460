#pragma once
// A ground target: a small rigid body that drives on two tracks towards a random way-point in a
// 400 m x 400 m square, picks a new one when it arrives, and is thrown into the air spinning when
// a bullet passes close to it on the ground.

#include "math/Vector.h"
#include "physics/DynamicBody.h"

class Figure;

class Tank : public DynamicBody {
public:
    Tank();
    ~Tank() override;
    Tank(const Tank &) = delete;
    Tank &operator=(const Tank &) = delete;

    void YouHaveBeenHit() override;
    void CalcForces() override;
    virtual void ModifyFigure() {}

    // Loads the figure shared by all tanks if it is not loaded yet.
    void OpenFigure();
    // Shows the tank in the main visual list / takes it out again.
    void AddVisual();
    void RemoveVisual();
    // One step of fDt seconds with the ground bounce; Backspace hits every tank that is ticked.
    void Tick(float fDt);

    int m_nVisualID; // in the main visual list while shown, else -1
    Vector m_vTarget; // the way-point on the ground

    static Figure *ms_pFig;
};
