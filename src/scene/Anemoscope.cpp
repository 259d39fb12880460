/*
 * Shows the wind by copying the vector behind m_pvWind into two arrows at each UpdateVisual.
 * SetWindVector must come first, since adding, updating and removing the visuals all assert it.
 * AddVisual keeps the list and the IDs that RemoveVisual later uses.
 */
#include "scene/Anemoscope.h"

#include "core/Assert.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"

#include <new>

static const char strAssertFile[] = __FILE__;

Figure *Anemoscope::ms_pFigPole = nullptr;

Anemoscope::Anemoscope()
    : m_pvWind(nullptr), m_force(), m_forceShadow(), m_frame0(), m_pVisualList(nullptr), m_nPoleVisualID(-1),
      m_nVisualForceID(-1), m_nVisualForceShadowID(-1)
{
}

Anemoscope::~Anemoscope()
{
    AssertFile(ms_pFigPole, strAssertFile, __LINE__);
    delete ms_pFigPole;
    ms_pFigPole = nullptr;
}

void Anemoscope::SetPosition(Vector vPos)
{
    m_force.m_vPos = vPos;
    // vPos is a copy, so the arrow above keeps its height: (10, 6, -4) puts the foot at (10, 0,
    // -4).
    vPos.y = 0.0f;
    m_forceShadow.m_vPos = vPos;
}

void Anemoscope::SetWindVector(Vector *pvWind)
{
    AssertFile(pvWind, strAssertFile, __LINE__);
    m_pvWind = pvWind;
}

void Anemoscope::AddVisual(VisualList *pVisualList)
{
    AssertFile(m_pvWind, strAssertFile, __LINE__);
    AssertFile(pVisualList, strAssertFile, __LINE__);
    // The figure is shared by the class and loaded only while none exists.
    if (ms_pFigPole == nullptr) {
        ms_pFigPole = new (std::nothrow) Figure;
        if (ms_pFigPole == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        ms_pFigPole->OpenFile("Fig\\AnemoPol.fig");
    }
    m_pVisualList = pVisualList;
    Vector vScale(1.0f, 1.0f, 1.0f);
    // The pole stands at the arrow's position, so it follows SetPosition.
    m_nPoleVisualID = pVisualList->AddVisual(ms_pFigPole, vScale, &m_force.m_vPos, &m_frame0.m_mSys, -1);
    m_nVisualForceID = m_force.AddVisual(pVisualList, &m_frame0, 0.2f, 10);
    m_nVisualForceShadowID = m_forceShadow.AddVisual(pVisualList, &m_frame0, 0.2f, 8);
}

void Anemoscope::UpdateVisual()
{
    AssertFile(m_pvWind, strAssertFile, __LINE__);
    m_force.m_vDir = *m_pvWind;
    m_forceShadow.m_vDir = *m_pvWind;
    // A wind of (3, 1, -2) gives a ground arrow of (3, 0, -2); a purely vertical wind leaves it
    // without length.
    m_forceShadow.m_vDir.y = 0.0f;
    m_force.UpdateVisual();
    m_forceShadow.UpdateVisual();
}

void Anemoscope::RemoveVisual()
{
    AssertFile(m_pvWind, strAssertFile, __LINE__);
    AssertFile(m_pVisualList, strAssertFile, __LINE__);
    m_pVisualList->RemoveVisual(m_nPoleVisualID);
    m_pVisualList->RemoveVisual(m_nVisualForceID);
    m_pVisualList->RemoveVisual(m_nVisualForceShadowID);
    // The IDs belong to visuals now gone from the list; -1 marks that there are none.
    m_nPoleVisualID = m_nVisualForceID = m_nVisualForceShadowID = -1;
}
