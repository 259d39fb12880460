#pragma once
// One force acting on a body: the force vector in world axes, its point of application in the
// body's axes, and an optional arrow visual that shows it.

#include "math/Frame.h"
#include "math/Matrix33.h"
#include "math/VectorPosDir.h"

class Figure;
class VisualList;

class Force : public VectorPosDir {
public:
    Force() : m_vUpdatedPos(), m_mSys(), m_pBodyFrame(nullptr) {}

    // Adds an arrow for this force to the list, at the body given; returns the visual's id.
    int AddVisual(VisualList *pVisualList, Frame *pBodyFrame, float fScale, int nColor);
    // Places the arrow at the point of application, along the force, as long as the force.
    void UpdateVisual();
    // Arrows are removed from their list by id; this operation is not supported.
    void RemoveVisual();

    Vector m_vUpdatedPos;  // point of application in world axes, for display
    Matrix33 m_mSys;       // orientation and length of the arrow
    Frame *m_pBodyFrame;   // the body the force acts on; not owned

    static Figure *ms_pFig; // the arrow figure shared by all forces, loaded on first use
};
