/*
 * Keeps a fixed array of visuals in which a null m_pFig marks a free slot, so no separate count or
 * free list has to be kept in step. Init allocates the slots once, AddVisual fills the first free
 * one and hands out its index, and the owner passes that index to SetScale and RemoveVisual. An
 * index stays good until it is given back, because removal moves no entry.
 */
#include "graphics/VisualList.h"

#include "core/Assert.h"

#include <new>

static const char strAssertFile[] = __FILE__;

VisualList::VisualList() : m_pVisual(nullptr), m_nMaxVisual(0) {}

VisualList::~VisualList()
{
    delete[] m_pVisual;
    m_pVisual = nullptr;
}

unsigned char VisualList::Init(int nMaxVisual)
{
    AssertFile(m_pVisual == nullptr, strAssertFile, __LINE__);
    AssertFile(nMaxVisual >= 0, strAssertFile, __LINE__);
    m_pVisual = new (std::nothrow) Visual[nMaxVisual];
    if (m_pVisual == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    m_nMaxVisual = nMaxVisual;
    return 1;
}

int VisualList::AddVisual(Figure *pFig, Vector &vScale, Vector *pvPos, Matrix33 *pmSys, int nColor)
{
    AssertFile(m_pVisual, strAssertFile, __LINE__);
    AssertFile(pFig, strAssertFile, __LINE__);
    for (int i = 0; i < m_nMaxVisual; ++i) {
        Visual &visual = m_pVisual[i];
        if (visual.m_pFig != nullptr)
            continue;
        // The scale is copied, but position and orientation are kept as the owner's pointers, so
        // both must outlive the visual.
        visual.m_pFig = pFig;
        visual.m_vScale = vScale;
        visual.m_pvPos = pvPos;
        visual.m_pmSys = pmSys;
        visual.m_nColor = nColor;
        return i;
    }
    // Full: the owner carries on without this visual.
    return -1;
}

void VisualList::RemoveVisual(int nID)
{
    if (nID == -1)
        return; // a visual that a full list refused
    AssertFile(nID >= 0 && nID < m_nMaxVisual, strAssertFile, __LINE__);
    AssertFile(m_pVisual[nID].m_pFig, strAssertFile, __LINE__);
    // Clearing the figure is enough to free the slot; the other fields stay until AddVisual
    // overwrites them.
    m_pVisual[nID].m_pFig = nullptr;
}

void VisualList::SetScale(int nID, Vector *pvScale)
{
    if (nID == -1)
        return; // a visual that a full list refused
    AssertFile(nID >= 0 && nID < m_nMaxVisual, strAssertFile, __LINE__);
    m_pVisual[nID].m_vScale = *pvScale;
}
