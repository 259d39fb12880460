// The 3D renderer drawing a full visual list (250 visuals: a forest of trees, two crossed runways
// and an aircraft-sized wire model) through the whole-screen camera, as one frame does.
#include "graphics/Camera.h"
#include "graphics/Figure.h"
#include "graphics/Graph2D.h"
#include "graphics/Graph3D.h"
#include "graphics/ViewPort.h"
#include "graphics/VisualList.h"
#include "math/Frame.h"
#include "platform/DataFiles.h"
#include "screen/Screen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Split in Scene into two runways, one aircraft and 247 trees; it is also the size given to the
// list and the item count of each iteration, so changing it here keeps all three in step.
constexpr int kVisuals = 250;

// An aircraft-sized model built here: a fuselage of eight rings of eight points, wings and tail
// surfaces, about 1 m long and 1.2 m across.
struct AircraftFigure {
    // fig holds bare pointers into these two vectors, so neither may grow once the constructor is
    // done, and a copied AircraftFigure would still point at the storage of the one it was copied
    // from.
    std::vector<Vector> points;
    std::vector<Line> lines;
    Figure fig;

    AircraftFigure()
    {
        // An entry of this kind is no segment: it sits among the lines and carries a colour, here
        // 14 for the fuselage and further down 15 for the wing and tailplane.
        lines.push_back({LINE_COLOR_ENTRY, 14});
        const int nRing = 8, nAround = 8;
        for (int r = 0; r < nRing; ++r) {
            float z = -0.5f + r * (1.0f / (nRing - 1));
            // The half step keeps the end rings open: r = 0 gives a radius of about 0.016, r = 3
            // about 0.078, where a plain r / nRing would shrink the first ring to a point.
            float radius = 0.08f * std::sin(3.14159f * (r + 0.5f) / nRing);
            for (int a = 0; a < nAround; ++a) {
                float t = a * 6.2831853f / nAround;
                points.push_back(Vector(radius * std::cos(t), radius * std::sin(t), z));
                int i = r * nAround + a;
                // The modulo closes the ring: with a = 7 the last point joins the ring's point 0
                // instead of the first point of the next ring.
                lines.push_back({i, r * nAround + (a + 1) % nAround});
                if (r > 0)
                    lines.push_back({i, i - nAround});
            }
        }
        lines.push_back({LINE_COLOR_ENTRY, 15});
        auto surface = [&](float x0, float x1, float y, float zFront, float zBack) {
            // Index of this surface's first point, taken before any is added; station s then has
            // its front point at b + 2 * s and its back point one further.
            int b = static_cast<int>(points.size());
            for (int s = 0; s <= 4; ++s) {
                float x = x0 + (x1 - x0) * s / 4.0f;
                points.push_back(Vector(x, y, zFront));
                points.push_back(Vector(x, y, zBack));
                lines.push_back({b + 2 * s, b + 2 * s + 1});
                if (s > 0) {
                    lines.push_back({b + 2 * s, b + 2 * s - 2});
                    lines.push_back({b + 2 * s + 1, b + 2 * s - 1});
                }
            }
        };
        surface(-0.6f, 0.6f, 0.08f, -0.25f, -0.05f); // wing
        surface(-0.2f, 0.2f, 0.0f, 0.38f, 0.5f);     // tailplane
        // Taken only after the last push_back, because growing a vector moves its storage.
        fig.m_pvPoint = points.data();
        fig.m_nPoint = static_cast<int>(points.size());
        fig.m_plnLine = lines.data();
        fig.m_nColor = 2;
        // The two colour entries are not counted as lines: 120 for the fuselage and 13 for each
        // surface make 146, out of 148 entries.
        fig.m_nLine = static_cast<int>(lines.size()) - 2;
    }
};

// The list and the camera are given addresses of members, so a Scene has to stay where it was
// built.
struct Scene {
    Figure tree, runway;
    AircraftFigure aircraft;
    std::vector<Vector> positions;
    Matrix33 ident{1.0f};
    Matrix33 runway2;
    Vector origin, aircraftPos{0.0f, 0.3f, -5.0f};
    VisualList list;
    Graph3D graph3D;
    ViewPort whole;
    Frame camFrame;
    Camera camera;

    Scene()
    {
        plat::SetDataDir(VOLANTOR_DATA_DIR);
        tree.OpenFile("Fig\\Tree.fig");
        runway.OpenFile("Fig\\Runway.fig");
        // A quarter turn about the vertical axis, which lays the second runway across the first.
        runway2 = Matrix33(Vector(0, 0, -1), Vector(0, 1, 0), Vector(1, 0, 0));
        Graph2D::ms_fAspectRatio = 0.7292f;
        graph3D.Init();
        list.Init(kVisuals);
        Vector one(1, 1, 1);
        list.AddVisual(&runway, one, &origin, &ident, -1);
        list.AddVisual(&runway, one, &origin, &runway2, -1);
        list.AddVisual(&aircraft.fig, one, &aircraftPos, &ident, -1);
        // A forest around the field, many trees in view.
        int nTrees = kVisuals - 3;
        positions.reserve(nTrees);
        for (int i = 0; i < nTrees; ++i) {
            float a = i * 2.39996f; // the golden angle spreads them evenly
            // The distance grows with the square root of i, from 20 for the first tree to about
            // 271 for the last.
            float r = 20.0f + 2.0f * std::sqrt(static_cast<float>(i)) * 8.0f;
            positions.push_back(Vector(r * std::cos(a), 0.0f, r * std::sin(a)));
        }
        // A loop of its own, so that addresses are taken only when positions has its final size.
        for (Vector &p : positions)
            list.AddVisual(&tree, one, &p, &ident, -1);

        // The camera on the field at (6, 1, 6) looking at the aircraft.
        whole.SetDimensions(0, 0, plat::kScreenWidth - 1, plat::kScreenHeight - 1);
        camFrame.m_vPos = Vector(6, 1, 6);
        // The camera's third axis points from the aircraft to the camera, away from the view. The
        // first comes from the world's up and this axis, and is normalized since the two are not
        // perpendicular; the second needs no normalizing, being made from two perpendicular unit
        // vectors.
        Vector back = camFrame.m_vPos - aircraftPos;
        back.Normalize(nullptr);
        Vector right = Vector(0, 1, 0) & back;
        right.Normalize(nullptr);
        camFrame.m_mSys = Matrix33(right, back & right, back);
        camera.SetFrame(&camFrame);
        camera.SetViewPort(&whole);
    }
};

void BM_RenderMainList(benchmark::State &state)
{
    // Static, because the library may call this function several times while it settles on an
    // iteration count; the figures are read and the list built once, outside the timed loop.
    static Scene scene;
    plat::Screen &screen = plat::GetScreen();
    for (auto _ : state) {
        screen.SetViewport(0, 0, plat::kScreenWidth - 1, plat::kScreenHeight - 1, true);
        screen.ClearDevice();
        scene.graph3D.Render(&scene.list, &scene.camera);
        benchmark::DoNotOptimize(screen.Page(screen.ActivePage()));
    }
    state.SetItemsProcessed(state.iterations() * kVisuals);
}
BENCHMARK(BM_RenderMainList);

} // namespace
