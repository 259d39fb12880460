/*
 * Draws a square dial: Draw traces the frame around the centre and passes each needle's stored
 * angle to DrawNeedle. Centre, frame size, needle count and angles are plain members read at every
 * Draw, so they are set before it.
 */
#include "ui/Gauge.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "graphics/PixelCoordinate.h"

#include <cmath>

namespace {

constexpr int COLOR_FRAME = 8;
constexpr int COLOR_SHORT_NEEDLE = 15;
constexpr int COLOR_MIDDLE_NEEDLE = 14;
constexpr int COLOR_LONG_NEEDLE = 9;

Graph2D &Graph()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pGraph2D, __FILE__, __LINE__);
    return *g_pMain->m_pGraph2D;
}

} // namespace

Gauge::Gauge(int n_arrowsVal)
    : n_arrows(n_arrowsVal), m_nOX(0), m_nOY(0), m_nFrameSize(0), m_fAngle1(0.0f), m_fAngle2(0.0f),
      m_fAngle3(0.0f)
{
}

void Gauge::SetNArrows(int nArr)
{
    AssertFile(nArr >= 1 && nArr <= MAX_ARROWS, __FILE__, __LINE__);
    n_arrows = nArr;
}

void Gauge::Draw()
{
    Graph2D &g = Graph();
    const float A = Graph2D::ms_fAspectRatio;
    const int S = m_nFrameSize;
    g.SetColor(COLOR_FRAME);
    // Heights are scaled by the aspect ratio and widths are not. The relative lines start at the
    // top left corner and end there.
    g.MoveTo(m_nOX - S / 2, ToPixel(m_nOY - (S / 2) * A));
    g.LineRel(S, 0);
    g.LineRel(0, ToPixel(S * A));
    g.LineRel(-S, 0);
    g.LineRel(0, ToPixel(-S * A));

    // Each case falls into the next, so the long needle is drawn last and lies over the others.
    switch (n_arrows) {
    case 3:
        DrawNeedle(m_fAngle3, -0.4, COLOR_SHORT_NEEDLE);
        [[fallthrough]];
    case 2:
        DrawNeedle(m_fAngle2, -0.7, COLOR_MIDDLE_NEEDLE);
        [[fallthrough]];
    case 1:
        DrawNeedle(m_fAngle1, -1.0, COLOR_LONG_NEEDLE);
        break;
    default:
        AssertFile(0L, __FILE__, __LINE__);
    }
}

void Gauge::DrawNeedle(float fAngle, double k, int nColor)
{
    Graph2D &g = Graph();
    const double A = Graph2D::ms_fAspectRatio;
    // With a frame of 80 and k -0.4, angle 0 ends 16 pixels left of the centre.
    const double fHalf = m_nFrameSize / 2.0;
    g.SetColor(nColor);
    g.Line(m_nOX, m_nOY, m_nOX + ToPixel(k * fHalf * std::cos(fAngle)),
           m_nOY + ToPixel(A * k * fHalf * std::sin(fAngle)));
}
