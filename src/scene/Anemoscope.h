#pragma once
// The wind indicator beside the runway: a pole with an arrow at its top along the wind vector and
// a second arrow at its foot along the wind's horizontal part.

#include "math/Frame.h"
#include "math/Vector.h"
#include "physics/Force.h"

class Figure;
class VisualList;

class Anemoscope {
public:
    Anemoscope();
    ~Anemoscope();
    Anemoscope(const Anemoscope &) = delete;
    Anemoscope &operator=(const Anemoscope &) = delete;

    // vPos is the top of the pole; the ground arrow stands below it at height 0.
    void SetPosition(Vector vPos);
    // The wind vector shown; it must outlive the anemoscope.
    void SetWindVector(Vector *pvWind);
    // Adds the pole and the two arrows to the list (loading the pole figure on first use).
    void AddVisual(VisualList *pVisualList);
    // Points the two arrows along the wind as it is now.
    void UpdateVisual();
    void RemoveVisual();

    Vector *m_pvWind;
    Force m_force;       // drawn only: at the top of the pole, along the wind
    Force m_forceShadow; // drawn only: at the foot of the pole, along the horizontal wind
    Frame m_frame0;      // the identity frame the pole and the arrows are placed in
    static Figure *ms_pFigPole;
    VisualList *m_pVisualList;
    int m_nPoleVisualID;
    int m_nVisualForceID;
    int m_nVisualForceShadowID;
};
