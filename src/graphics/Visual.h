#pragma once
// One figure placed in the world: it points at its owner's position and orientation, so it moves
// with the owner, and carries a scale and a colour of its own. A visual without a figure is a
// free slot of its list.

#include "math/Matrix33.h"
#include "math/Vector.h"

class Figure;

class Visual {
public:
    Visual() : m_pFig(nullptr), m_pvPos(nullptr), m_pmSys(nullptr), m_vScale(1.0f, 1.0f, 1.0f), m_nColor(-1) {}

    // A colour 0-15 for the whole figure, or -1 for the figure's own colour entries.
    void SetColor(int nColor) { m_nColor = nColor; }

    Figure *m_pFig;
    Vector *m_pvPos;
    Matrix33 *m_pmSys;
    Vector m_vScale;
    int m_nColor;
};
