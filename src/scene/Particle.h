#pragma once
// One still point of a particle system, drawn with a figure shared by every particle.

#include "math/Vector.h"

class Figure;

class Particle {
public:
    Particle();
    ~Particle();
    Particle(const Particle &) = delete;
    Particle &operator=(const Particle &) = delete;

    // Loads the shared figure "Fig\Particle.fig" if no particle has yet. Returns true.
    unsigned char Init();

    Vector m_vPos; // world coordinates, metres

    static Figure *sm_pFig;
};
