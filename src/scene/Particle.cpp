#include "scene/Particle.h"

#include "core/Assert.h"
#include "graphics/Figure.h"

#include <new>

static const char strAssertFile[] = __FILE__;

Figure *Particle::sm_pFig = nullptr;

Particle::Particle() : m_vPos() {}

// Particles go only at shutdown, after the last render, so the first one to go may take the
// shared figure with it.
Particle::~Particle()
{
    if (sm_pFig != nullptr) {
        delete sm_pFig;
        sm_pFig = nullptr;
    }
}

unsigned char Particle::Init()
{
    if (sm_pFig == nullptr) {
        sm_pFig = new (std::nothrow) Figure;
        if (sm_pFig == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        sm_pFig->OpenFile("Fig\\Particle.fig");
    }
    return 1;
}
