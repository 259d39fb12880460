/*
 * Keeps a fixed array of points and recycles them in turn, so the one moved longest ago goes next.
 * Init must come first, since it makes the array and loads the figure that AddVisual hands to the
 * main list.
 */
#include "scene/ParticleSystem.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/VisualList.h"
#include "math/Random.h"

#include <new>

static const char strAssertFile[] = __FILE__;

int ParticleSystem::snNextParticle = 0;

void ParticleSystem::ResetRunState() { snNextParticle = 0; }

ParticleSystem::ParticleSystem() : m_nNumberOfParticles(0), m_pParticle(nullptr) {}

ParticleSystem::~ParticleSystem()
{
    delete[] m_pParticle;
    m_pParticle = nullptr;
}

unsigned char ParticleSystem::Init(int nNumberOfParticles)
{
    AssertFile(m_pParticle == nullptr, strAssertFile, __LINE__);
    m_pParticle = new (std::nothrow) Particle[nNumberOfParticles];
    if (m_pParticle == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    m_nNumberOfParticles = nNumberOfParticles;
    for (int i = 0; i < m_nNumberOfParticles; i++)
        m_pParticle[i].Init();
    return 1;
}

unsigned char ParticleSystem::AddVisual()
{
    Vector vScale(1.0f, 1.0f, 1.0f);
    VisualList &list = g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID];
    // The list gets the address of each position, the same place Update later writes to without
    // calling the list.
    for (int i = 0; i < m_nNumberOfParticles; i++)
        list.AddVisual(Particle::sm_pFig, vScale, &m_pParticle[i].m_vPos, &g_mMatrix33I, -1);
    return 1;
}

void ParticleSystem::Update(Matrix33 &mCameraSys, Vector &vCameraPos)
{
    AssertFile(m_pParticle, strAssertFile, __LINE__);
    // The counter is shared, so a larger system may have left it at 70 when this one has 50; it
    // then restarts at 0.
    if (snNextParticle >= m_nNumberOfParticles)
        snNextParticle = 0;
    // Drawn in this order: backward, up, right.
    int d3 = rnd::random(401) - 800;
    int d2 = rnd::random(401) - 200;
    int d1 = rnd::random(401) - 200;
    m_pParticle[snNextParticle].m_vPos = vCameraPos + mCameraSys.v1 * (d1 / 100.0f) +
                                         mCameraSys.v2 * (d2 / 100.0f) + mCameraSys.v3 * (d3 / 100.0f);
    snNextParticle++;
}
