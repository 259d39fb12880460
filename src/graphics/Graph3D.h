#pragma once
// The wireframe renderer: draws a visual list as seen through a camera into the camera's
// viewport. Each figure is moved into the world, its points are projected through a pinhole onto
// the camera's image plane, and every segment whose two ends are in view is drawn as a line.
// Nothing is allocated while rendering: the point buffers are made once by Init.

#include "math/Matrix33.h"
#include "math/Vector.h"

class Camera;
class Figure;
class Visual;
class ViewPort;
class VisualList;

constexpr int MAX_VERTEX_PER_OBJECT = 1000;
constexpr int MAX_POINT = 1000;
// Screen x of a point out of view.
constexpr int POINT_OUT_OF_VIEW = 32000;

class Graph3D {
public:
    Graph3D();
    // Copying is not supported: stops the program with the assertion report.
    Graph3D(Graph3D &world);
    ~Graph3D();
    Graph3D &operator=(const Graph3D &) = delete;

    unsigned char Init();
    void Render(VisualList *pVisualList, Camera *pCamera);
    // True when the visual's position lies inside the camera's view cone.
    unsigned char IsVisualVissible(Visual *pVisual, Camera *pCamera);
    void GenBufVisualVertInWorldCoord(Visual *pVisual);
    void GenBufVisualVertInWorldCoord(Figure *pFig, Vector *pvScale, Vector *pvPos, Matrix33 *pmSys);
    // Projects the buffer filled for this visual and draws its segments.
    void ProjectVertBufOnCamera(Camera *pCamera, Visual *pVisual);
    // A path through world points (metres) seen through the camera, in one colour, dashed: nDash
    // segments drawn, nDash left out, and so on (0: every segment). A segment is drawn when both
    // its ends are in view.
    void DrawPath(const Vector *pvPoints, int nPoints, Camera *pCamera, int nColor, int nDash);

    Vector *m_pvBufVertW;
    int *m_pnBufVertSX;
    int *m_pnBufVertSY;
    float m_fPixelsPerMeter;
    Vector m_vPosCameraOffset;

private:
    // The camera's quantities in world units: image-plane origin O, eye point A = O + f v3, the
    // viewing vector D = A - O and the frame's rows.
    void SetupCamera(Camera *pCamera);
    bool InViewCone(const Vector &vW) const;
    // The cone test of the ray B = A - W from a point W to the eye.
    bool RayInViewCone(const Vector &vB) const;
    // Where a world point lands in a viewport of this centre: false when it is out of view.
    bool ProjectPoint(const Vector &vW, float fCentreX, float fCentreY, float fAspect, int &nX, int &nY) const;
    // True when no point of the visual can pass the cone test (its figure lies wholly outside).
    bool WhollyOutOfViewCone(Visual *pVisual);
    // The largest |p.x| + |p.y| + |p.z| of the figure's points, kept for the pass.
    float Reach(const Figure *pFig);
    // ProjectVertBufOnCamera with the camera's quantities already taken.
    void ProjectAndDraw(ViewPort *pViewPort, Visual *pVisual);

    Vector m_vO, m_vA, m_vD, m_v1, m_v2, m_v3;
    float m_fMagD;
    double m_dMagD = 0.0, m_dMagA = 0.0; // |D| and |A| for WhollyOutOfViewCone
    // The reaches of the figures drawn in this pass (a few distinct figures serve every visual).
    struct FigureReach {
        const Figure *pFig;
        float fReach;
    };
    static constexpr int kReaches = 32;
    FigureReach m_reaches[kReaches];
    int m_nReaches = 0;
};
