#pragma once
// A vector applied at a point: the base of Force.

#include "math/Vector.h"

class VectorPosDir {
public:
    Vector m_vDir; // the vector itself (for a force, its direction and magnitude)
    Vector m_vPos; // its point of application

    VectorPosDir() : m_vDir(), m_vPos() {}
    VectorPosDir(const VectorPosDir &v) : m_vDir(v.m_vDir), m_vPos(v.m_vPos) {}
    VectorPosDir &operator=(const VectorPosDir &v)
    {
        m_vDir = v.m_vDir;
        m_vPos = v.m_vPos;
        return *this;
    }
};
