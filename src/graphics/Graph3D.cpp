#include "graphics/Graph3D.h"

#include "core/Assert.h"
#include "graphics/Camera.h"
#include "graphics/Figure.h"
#include "graphics/Graph2D.h"
#include "graphics/ViewPort.h"
#include "graphics/VisualList.h"
#include "math/Frame.h"
#include "platform/Exit.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

static const char strAssertFile[] = __FILE__;

namespace {

// A point is in view when the ray from the eye to it lies within acos(0.8) = 36.87 degrees of the
// viewing direction.
constexpr float kViewConeCos = 0.8f;
// A visual is skipped whole only when its nearest possible ray lies outside a cone of cosine
// kViewConeCos - 1e-4: the float test of a point is within about 1e-6 of the exact cosine.
constexpr double kConeCosWide = static_cast<double>(kViewConeCos) - 1e-4;
const double kConeSinWide = std::sqrt(1.0 - kConeCosWide * kConeCosWide);
constexpr double kViewConeCos2 = static_cast<double>(kViewConeCos) * kViewConeCos;
// The relative rounding of a float world point and of its ray to the eye, generously.
constexpr double kReachSlack = 1e-5;

// The screen coordinate of a projected point, truncated toward zero. Points in the view cone land
// well inside this range; the bounds only keep a degenerate camera frame from overflowing an int.
int ToScreen(float f)
{
    constexpr float kLimit = 30000.0f;
    if (!(f > -kLimit))
        return -static_cast<int>(kLimit);
    if (f > kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(f);
}

} // namespace

Graph3D::Graph3D()
    : m_pvBufVertW(nullptr), m_pnBufVertSX(nullptr), m_pnBufVertSY(nullptr), m_fPixelsPerMeter(2000.0f),
      m_vPosCameraOffset(0.0f, 0.0f, 0.0f), m_fMagD(0.0f)
{
}

Graph3D::Graph3D(Graph3D & /*world*/)
    : m_pvBufVertW(nullptr), m_pnBufVertSX(nullptr), m_pnBufVertSY(nullptr), m_fPixelsPerMeter(2000.0f),
      m_vPosCameraOffset(0.0f, 0.0f, 0.0f), m_fMagD(0.0f)
{
    AssertMessageFile(0L, strAssertFile, __LINE__,
                      "Graph3D::Graph3D(Graph3D& world)  Copy constructor not implemented.\n");
}

Graph3D::~Graph3D()
{
    // A renderer that was never initialised (start-up stopped earlier) has no buffers to free.
    delete[] m_pvBufVertW;
    delete[] m_pnBufVertSX;
    delete[] m_pnBufVertSY;
    m_pvBufVertW = nullptr;
    m_pnBufVertSX = nullptr;
    m_pnBufVertSY = nullptr;
}

unsigned char Graph3D::Init()
{
    m_pvBufVertW = new (std::nothrow) Vector[MAX_VERTEX_PER_OBJECT];
    if (m_pvBufVertW == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pnBufVertSX = new (std::nothrow) int[MAX_POINT];
    if (m_pnBufVertSX == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pnBufVertSY = new (std::nothrow) int[MAX_POINT];
    if (m_pnBufVertSY == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    return 1;
}

void Graph3D::Render(VisualList *pVisualList, Camera *pCamera)
{
    AssertFile(pVisualList, strAssertFile, __LINE__);
    AssertFile(pCamera, strAssertFile, __LINE__);
    AssertFile(pCamera->m_pViewPort, strAssertFile, __LINE__);
    pCamera->m_pViewPort->SetActive();
    if (!Graph2D::Drawing())
        return; // a step without drawing: the viewport is left as a pass leaves it

    // The camera stands still through the pass: its quantities are taken once.
    SetupCamera(pCamera);
    m_nReaches = 0;
    for (int i = 0; i < pVisualList->m_nMaxVisual; ++i) {
        Visual *pVisual = &pVisualList->m_pVisual[i];
        if (pVisual->m_pFig == nullptr)
            continue;
        if (pVisual->m_pFig->m_bClipUsingCentre && !InViewCone(*pVisual->m_pvPos * m_fPixelsPerMeter))
            continue;
        if (WhollyOutOfViewCone(pVisual))
            continue; // none of its points would pass the cone test: nothing would be drawn
        GenBufVisualVertInWorldCoord(pVisual);
        ProjectAndDraw(pCamera->m_pViewPort, pVisual);
    }

    AssertFile(pCamera->m_pViewPort, strAssertFile, __LINE__);
    pCamera->m_pViewPort->SetActive();
    pCamera->m_pViewPort->DrawFrame();
}

void Graph3D::SetupCamera(Camera *pCamera)
{
    AssertFile(pCamera, strAssertFile, __LINE__);
    Frame *pFrame = pCamera->m_pFrame;
    AssertFile(pFrame, strAssertFile, __LINE__);
    float f = pCamera->m_fFocalLength;
    m_v1 = pFrame->m_mSys.v1;
    m_v2 = pFrame->m_mSys.v2;
    m_v3 = pFrame->m_mSys.v3;
    m_vO = pFrame->m_vPos * m_fPixelsPerMeter + m_vPosCameraOffset;
    m_vA = m_vO + m_v3 * f;
    m_vD = m_vA - m_vO;
    m_fMagD = m_vD.Magnitude();
    m_dMagD = std::sqrt(static_cast<double>(m_vD.x) * m_vD.x + static_cast<double>(m_vD.y) * m_vD.y +
                        static_cast<double>(m_vD.z) * m_vD.z);
    m_dMagA = std::sqrt(static_cast<double>(m_vA.x) * m_vA.x + static_cast<double>(m_vA.y) * m_vA.y +
                        static_cast<double>(m_vA.z) * m_vA.z);
}

inline bool Graph3D::RayInViewCone(const Vector &vB) const
{
    float fMag = std::sqrt(vB.SquareMagnitude()) * m_fMagD; // |B| |D|
    if (!(fMag > 0.0f))
        return false; // the point at the eye itself
    return (vB | m_vD) / fMag > kViewConeCos;
}

bool Graph3D::InViewCone(const Vector &vW) const { return RayInViewCone(m_vA - vW); }

// Where the line from a point W towards the eye crosses the image plane,
// W + t B = O + sx v1 + sy v2 with B = A - W, by Cramer's rule:
// sx = det(D, v2, B) / det(v1, v2, B), sy = det(v1, D, B) / det(v1, v2, B), with
// det(a, b, c) = a . (b x c); the first two share b x c.
inline bool Graph3D::ProjectPoint(const Vector &vW, float fCentreX, float fCentreY, float fAspect, int &nX,
                                  int &nY) const
{
    const Vector vB = m_vA - vW;
    if (!RayInViewCone(vB))
        return false;
    const Vector v2xB = m_v2 & vB;
    float fDen = m_v1 | v2xB;
    float sx = (m_vD | v2xB) / fDen;
    float sy = (m_v1 | (m_vD & vB)) / fDen;
    nX = ToScreen(fCentreX + sx);
    nY = ToScreen(fCentreY - fAspect * sy);
    return true;
}

float Graph3D::Reach(const Figure *pFig)
{
    for (int i = 0; i < m_nReaches; ++i)
        if (m_reaches[i].pFig == pFig)
            return m_reaches[i].fReach;
    double dReach = 0.0;
    for (int i = 0; i < pFig->m_nPoint; ++i) {
        const Vector &p = pFig->m_pvPoint[i];
        dReach = std::max(dReach, std::fabs(static_cast<double>(p.x)) + std::fabs(static_cast<double>(p.y)) +
                                      std::fabs(static_cast<double>(p.z)));
    }
    const float fReach = std::isfinite(dReach) ? static_cast<float>(dReach) * (1.0f + 1e-6f) : INFINITY;
    if (m_nReaches < kReaches)
        m_reaches[m_nReaches++] = {pFig, fReach};
    return fReach;
}

bool Graph3D::WhollyOutOfViewCone(Visual *pVisual)
{
    // Every world point W = Q + p.x k.x v1 + p.y k.y v2 + p.z k.z v3 lies within R of Q, with R
    // the figure's reach (the largest |p.x| + |p.y| + |p.z|) times the largest |k_j| |v_j|. Seen
    // from the eye A, the ball of radius R round Q spans the angle delta either side of the ray to
    // Q (sin delta = R / L, L = |A - Q|); when that ray lies more than delta + gamma from the
    // viewing direction, gamma the cone's half angle widened by a margin far above the float
    // rounding of the points and of their test, no point passes.
    const Vector &vP = *pVisual->m_pvPos;
    const double bx = static_cast<double>(m_vA.x) - vP.x * m_fPixelsPerMeter;
    const double by = static_cast<double>(m_vA.y) - vP.y * m_fPixelsPerMeter;
    const double bz = static_cast<double>(m_vA.z) - vP.z * m_fPixelsPerMeter;
    const double dL2 = bx * bx + by * by + bz * bz;
    const double dDot = bx * m_vD.x + by * m_vD.y + bz * m_vD.z;
    if (dDot > 0.0 && dDot * dDot > kViewConeCos2 * dL2 * m_dMagD * m_dMagD)
        return false; // its position in the cone: nothing to find out
    const Figure *pFig = pVisual->m_pFig;
    const Matrix33 &m = *pVisual->m_pmSys;
    const float k = m_fPixelsPerMeter * pFig->m_fScale;
    auto term2 = [](float fScale, const Vector &v) {
        const double s = fScale;
        return s * s * (static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z);
    };
    const double dTerm2 = std::max({term2(k * pVisual->m_vScale.x, m.v1), term2(k * pVisual->m_vScale.y, m.v2),
                                    term2(k * pVisual->m_vScale.z, m.v3)});
    const double dL = std::sqrt(dL2);
    double dR = Reach(pFig) * std::sqrt(dTerm2);
    dR += kReachSlack * (2.0 * m_dMagA + dL + dR) + kReachSlack; // the rounding of W and of A - W (|Q| <= |A| + L)
    if (!(dL > 2.0 * dR))
        return false; // near the eye, or not a number: every point is tested
    const double dCos = dDot / (dL * m_dMagD);
    const double dSinDelta = dR / dL, dCosDelta = std::sqrt(1.0 - dSinDelta * dSinDelta);
    // angle > delta + gamma, both below 90 degrees: cos angle < cos delta cos gamma - sin delta sin gamma.
    return dCos < dCosDelta * kConeCosWide - dSinDelta * kConeSinWide;
}

unsigned char Graph3D::IsVisualVissible(Visual *pVisual, Camera *pCamera)
{
    AssertFile(pVisual, strAssertFile, __LINE__);
    AssertFile(pVisual->m_pvPos, strAssertFile, __LINE__);
    SetupCamera(pCamera);
    return InViewCone(*pVisual->m_pvPos * m_fPixelsPerMeter) ? 1 : 0;
}

void Graph3D::GenBufVisualVertInWorldCoord(Visual *pVisual)
{
    AssertFile(pVisual, strAssertFile, __LINE__);
    GenBufVisualVertInWorldCoord(pVisual->m_pFig, &pVisual->m_vScale, pVisual->m_pvPos, pVisual->m_pmSys);
}

void Graph3D::GenBufVisualVertInWorldCoord(Figure *pFig, Vector *pvScale, Vector *pvPos, Matrix33 *pmSys)
{
    AssertFile(m_pvBufVertW, strAssertFile, __LINE__);
    AssertFile(pFig, strAssertFile, __LINE__);
    AssertFile(pvScale, strAssertFile, __LINE__);
    AssertFile(pvPos, strAssertFile, __LINE__);
    AssertFile(pmSys, strAssertFile, __LINE__);

    // M = diag(k s.x, k s.y, k s.z) x R with k = pixels per metre x the figure's scale: the rows
    // of the orientation, scaled.
    float k = m_fPixelsPerMeter * pFig->m_fScale;
    Vector vM1 = pmSys->v1 * (k * pvScale->x);
    Vector vM2 = pmSys->v2 * (k * pvScale->y);
    Vector vM3 = pmSys->v3 * (k * pvScale->z);
    Vector vQ = *pvPos * m_fPixelsPerMeter;

    if (pFig->m_nPoint >= MAX_VERTEX_PER_OBJECT) {
        std::printf("Can't Continue. Increase MAX_VERTEX_PER_OBJECT");
        plat::Exit(1);
    }
    const Vector *pvPoint = pFig->m_pvPoint;
    for (int i = pFig->m_nPoint - 1; i >= 0; --i) {
        const Vector &p = pvPoint[i];
        m_pvBufVertW[i] = vM1 * p.x + vM2 * p.y + vM3 * p.z + vQ;
    }
}

void Graph3D::ProjectVertBufOnCamera(Camera *pCamera, Visual *pVisual)
{
    AssertFile(pCamera, strAssertFile, __LINE__);
    AssertFile(pCamera->m_pViewPort, strAssertFile, __LINE__);
    SetupCamera(pCamera);
    ProjectAndDraw(pCamera->m_pViewPort, pVisual);
}

void Graph3D::ProjectAndDraw(ViewPort *pViewPort, Visual *pVisual)
{
    AssertFile(m_pvBufVertW, strAssertFile, __LINE__);
    AssertFile(pVisual, strAssertFile, __LINE__);
    Figure *pFig = pVisual->m_pFig;
    AssertFile(pFig, strAssertFile, __LINE__);

    if (pFig->m_nPoint >= MAX_POINT) {
        std::printf("Can't Continue. Increase MAX_POINT");
        plat::Exit(1);
    }

    const float fCentreX = static_cast<float>(pViewPort->m_nCentreX);
    const float fCentreY = static_cast<float>(pViewPort->m_nCentreY);
    const float fAspect = Graph2D::ms_fAspectRatio;
    const int nPoint = pFig->m_nPoint;
    for (int i = nPoint - 1; i >= 0; --i)
        if (!ProjectPoint(m_pvBufVertW[i], fCentreX, fCentreY, fAspect, m_pnBufVertSX[i], m_pnBufVertSY[i]))
            m_pnBufVertSX[i] = POINT_OUT_OF_VIEW;

    // The line block: colour entries choose the colour unless the visual has its own.
    plat::Screen &screen = plat::GetScreen();
    const int nColor = pVisual->m_nColor;
    if (nColor != -1)
        screen.SetColor(nColor);
    const Line *pLine = pFig->m_plnLine;
    // A figure without colour entries (m_nColor still -1) holds its segments only.
    const int nEntries = pFig->m_nLine + (pFig->m_nColor > 0 ? pFig->m_nColor : 0);
    for (int i = 0; i < nEntries; ++i) {
        const Line &line = pLine[i];
        if (line.from == LINE_COLOR_ENTRY) {
            if (nColor == -1)
                screen.SetColor(line.to);
            continue;
        }
        if (static_cast<unsigned>(line.from) >= static_cast<unsigned>(nPoint) ||
            static_cast<unsigned>(line.to) >= static_cast<unsigned>(nPoint))
            AssertFile(0L, strAssertFile, __LINE__); // a segment must join two of the figure's points
        int x1 = m_pnBufVertSX[line.from], x2 = m_pnBufVertSX[line.to];
        if (x1 == POINT_OUT_OF_VIEW || x2 == POINT_OUT_OF_VIEW)
            continue; // one end out of view: the whole segment is dropped
        screen.Line(x1, m_pnBufVertSY[line.from], x2, m_pnBufVertSY[line.to]);
    }
}

void Graph3D::DrawPath(const Vector *pvPoints, int nPoints, Camera *pCamera, int nColor, int nDash)
{
    AssertFile(pCamera, strAssertFile, __LINE__);
    ViewPort *pViewPort = pCamera->m_pViewPort;
    AssertFile(pViewPort, strAssertFile, __LINE__);
    if (!Graph2D::ms_bInGraphicMode || !Graph2D::Drawing() || nPoints < 2)
        return;
    pViewPort->SetActive();
    SetupCamera(pCamera);
    plat::Screen &screen = plat::GetScreen();
    screen.SetColor(nColor);
    const float fCentreX = static_cast<float>(pViewPort->m_nCentreX);
    const float fCentreY = static_cast<float>(pViewPort->m_nCentreY);
    int nLastX = POINT_OUT_OF_VIEW, nLastY = 0;
    for (int i = 0; i < nPoints; ++i) {
        int nX = POINT_OUT_OF_VIEW, nY = 0;
        if (!ProjectPoint(pvPoints[i] * m_fPixelsPerMeter, fCentreX, fCentreY, Graph2D::ms_fAspectRatio, nX, nY))
            nX = POINT_OUT_OF_VIEW;
        const bool bDrawn = nDash <= 0 || ((i - 1) / nDash) % 2 == 0;
        if (i > 0 && bDrawn && nX != POINT_OUT_OF_VIEW && nLastX != POINT_OUT_OF_VIEW)
            screen.Line(nLastX, nLastY, nX, nY);
        nLastX = nX;
        nLastY = nY;
    }
}
