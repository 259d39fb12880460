/*
 * Draws a force as an arrow: AddVisual registers the shared figure with this force's position and
 * matrix, and UpdateVisual recomputes both from the body's frame. AddVisual has to come first, as
 * it sets that frame.
 */
#include "physics/Force.h"

#include "core/Assert.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"

static const char strAssertFile[] = __FILE__;

Figure *Force::ms_pFig = nullptr;

int Force::AddVisual(VisualList *pVisualList, Frame *pBodyFrame, float fScale, int nColor)
{
    AssertFile(pVisualList, strAssertFile, __LINE__);
    m_pBodyFrame = pBodyFrame;
    if (ms_pFig == nullptr) {
        ms_pFig = new Figure;
        if (ms_pFig == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        ms_pFig->OpenFile("Fig\\Force.fig");
    }
    Vector vScale(0.02f, 0.02f, fScale);
    return pVisualList->AddVisual(ms_pFig, vScale, &m_vUpdatedPos, &m_mSys, nColor);
}

void Force::UpdateVisual()
{
    AssertFile(m_pBodyFrame, strAssertFile, __LINE__);
    const Frame &body = *m_pBodyFrame;
    m_vUpdatedPos = m_vPos * body.m_mSys + body.m_vPos;

    // Normalizes a copy, because m_vDir is the physical force and its length is needed below.
    Vector vDir = m_vDir;
    m_mSys.v3 = vDir.Normalize(nullptr);
    // The helper axis must not be parallel to the force, or the cross product below would vanish.
    if (m_vDir.DominantComponent() != 1)
        m_mSys.v2 = Vector(0.0f, 1.0f, 0.0f);
    else
        m_mSys.v2 = Vector(1.0f, 0.0f, 0.0f);
    m_mSys.v1 = m_mSys.v2 & m_mSys.v3;
    m_mSys.v2 = m_mSys.v3 & m_mSys.v1;
    m_mSys = m_mSys * m_vDir.Magnitude();
}

void Force::RemoveVisual() { AssertFile(0L, strAssertFile, __LINE__); }
