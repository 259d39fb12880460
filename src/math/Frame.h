#pragma once
// A place and an attitude in the world: the base of every body and camera ship.

#include "math/Matrix33.h"

class Frame {
public:
    Vector m_vPos;   // origin, metres, world coordinates
    Matrix33 m_mSys; // rows: the frame's own x, y and z axes in world coordinates

    Frame() : m_vPos(), m_mSys(1.0f) {}
};
