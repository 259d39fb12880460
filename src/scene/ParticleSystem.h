#pragma once
// A ring of still points placed, one per update, at random spots in a box in front of a moving
// viewer. They stay put in the world while the viewer passes them, which shows speed and
// direction where the scenery is empty.

#include "math/Matrix33.h"
#include "math/Vector.h"
#include "scene/Particle.h"

class ParticleSystem {
public:
    ParticleSystem();
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem &) = delete;
    ParticleSystem &operator=(const ParticleSystem &) = delete;

    // Makes nNumberOfParticles particles; the system must have none yet. Returns true.
    unsigned char Init(int nNumberOfParticles);
    // Adds every particle to the main visual list for the rest of the run. Returns true.
    unsigned char AddVisual();
    // Moves the next particle to a random spot 4 to 8 m ahead of the viewer, within 2 m to the
    // sides and up or down. mCameraSys holds the viewer's right, up and backward axes as rows.
    void Update(Matrix33 &mCameraSys, Vector &vCameraPos);

    int m_nNumberOfParticles;
    Particle *m_pParticle;

    // The particle that the next Update moves; one counter shared by every system.
    static int snNextParticle;
    // The counter back at 0, as at program start.
    static void ResetRunState();
};
