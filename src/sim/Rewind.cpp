#include "sim/Rewind.h"

#include "record/EventQueue.h"
#include "record/Rewinding.h"

#include <cmath>

namespace {

// A moment of the run: where its history stood before the pump of a flight frame's page.
struct Moment {
    plat::JournalBody::Mark mark;
    double dFlightSeconds;
    Vector vPos;
};

enum class Stage { FLYING, REPLAYING, SHOWN };

std::vector<Moment> g_moments;
std::vector<Vector> g_ghost;
double g_dGhostEnd = 0.0;
Stage g_stage = Stage::FLYING;
double g_dOrigin = 0.0;
constexpr float kGhostSpacing = 0.25f; // metres

} // namespace

void Rewind::StartRun()
{
    g_moments.clear();
    g_ghost.clear();
    g_dGhostEnd = 0.0;
    g_stage = Stage::FLYING;
    g_dOrigin = 0.0;
}

void Rewind::NoteFrame(double dFlightSeconds, const Vector &vPos)
{
    plat::EventQueue &events = plat::Events();
    if (events.FastForwarding() || !events.HasHistory())
        return;
    g_moments.push_back(Moment{events.HistoryMark(), dFlightSeconds, vPos});
}

void Rewind::Request(bool bFrozen)
{
    if (g_moments.empty() || !plat::Events().HasHistory())
        return;
    const double dNow = g_moments.back().dFlightSeconds;
    if (!bFrozen)
        g_dOrigin = dNow;
    // The last moment at least 5 s of flight before; before the first, the first.
    const double dAim = dNow - kStepSeconds;
    size_t nTarget = g_moments.size() - 1;
    while (nTarget > 0 && g_moments[nTarget].dFlightSeconds > dAim)
        --nTarget;

    // The ghost: the path from the moment on, as the flight shown went; while frozen it joins the
    // path that followed the moment shown.
    std::vector<Vector> ghost;
    for (size_t n = nTarget; n < g_moments.size(); ++n) {
        const Vector &v = g_moments[n].vPos;
        if (ghost.empty() || n + 1 == g_moments.size() || (v - ghost.back()).Magnitude() >= kGhostSpacing)
            ghost.push_back(v);
    }
    if (bFrozen && !g_ghost.empty())
        ghost.insert(ghost.end(), g_ghost.begin() + 1, g_ghost.end());
    else
        g_dGhostEnd = dNow;
    g_ghost.swap(ghost);

    g_moments.resize(nTarget + 1);
    throw RewindRequest{};
}

void Rewind::Begin()
{
    plat::RewindRun(g_moments.back().mark);
    g_stage = Stage::REPLAYING;
}

bool Rewind::Replaying() { return plat::Events().FastForwarding(); }

bool Rewind::Reached()
{
    if (g_stage != Stage::REPLAYING || plat::Events().FastForwarding())
        return false;
    g_stage = Stage::SHOWN;
    return true;
}

void Rewind::TakenOver() { g_stage = Stage::FLYING; }

int Rewind::SecondsBack()
{
    return g_moments.empty() ? 0 : static_cast<int>(std::lround(g_dOrigin - g_moments.back().dFlightSeconds));
}

const std::vector<Vector> &Rewind::Ghost() { return g_ghost; }

double Rewind::GhostEnd() { return g_dGhostEnd; }
