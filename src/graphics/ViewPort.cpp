/*
 * Keeps a screen rectangle with the size and centre derived from it, makes it the screen's drawing
 * area and outlines it on request. Setting the dimensions only stores numbers; the screen follows
 * at the next activation.
 */
#include "graphics/ViewPort.h"

#include "core/Assert.h"
#include "graphics/Graph2D.h"
#include "screen/Screen.h"

static const char strAssertFile[] = __FILE__;

ViewPort::ViewPort()
    : m_nTop(0), m_nLeft(0), m_nBottom(0), m_nRight(0), m_nCentreX(0), m_nCentreY(0), m_nWidth(0), m_nHeight(0),
      m_nFrameColor(-1), m_pGraph2D(nullptr)
{
}

void ViewPort::SetDimensions(unsigned nLeft, unsigned nTop, unsigned nRight, unsigned nBottom)
{
    m_nLeft = static_cast<int>(nLeft);
    m_nTop = static_cast<int>(nTop);
    m_nRight = static_cast<int>(nRight);
    m_nBottom = static_cast<int>(nBottom);
    m_nWidth = m_nRight - m_nLeft;
    m_nHeight = m_nBottom - m_nTop;
    // Relative to the rectangle's own corner, not the screen: edges 100 and 300 give width 200 and
    // centre 100.
    m_nCentreX = m_nWidth / 2;
    m_nCentreY = m_nHeight / 2;
}

void ViewPort::SetActive() { plat::GetScreen().SetViewport(m_nLeft, m_nTop, m_nRight, m_nBottom, true); }

void ViewPort::Clear()
{
    SetActive();
    plat::GetScreen().ClearViewport();
}

void ViewPort::SetFrameColor(int nFrameColor) { m_nFrameColor = nFrameColor; }

void ViewPort::SetGraph2D(Graph2D *pGraph2D) { m_pGraph2D = pGraph2D; }

// Activates nothing itself, so the caller makes this viewport active first, as Graph3D::Render
// does.
void ViewPort::DrawFrame()
{
    if (m_nFrameColor == -1)
        return;
    Graph2D *pGraph2D = m_pGraph2D;
    AssertFile(pGraph2D, strAssertFile, __LINE__);
    int w = m_nWidth, h = m_nHeight;
    pGraph2D->SetColor(m_nFrameColor);
    pGraph2D->Line(0, 0, w, 0);
    pGraph2D->Line(w, 0, w, h);
    pGraph2D->Line(w, h, 0, h);
    pGraph2D->Line(0, h, 0, 0);
}
