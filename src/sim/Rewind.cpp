#include "sim/Rewind.h"

#include "graphics/Graph2D.h"
#include "platform/Options.h"
#include "record/EventQueue.h"
#include "record/Rewinding.h"
#include "sim/RewindMoments.h"

#include <cmath>

namespace {

enum class Stage { FLYING, REPLAYING, SHOWN };

RewindMoments g_moments;
std::vector<Vector> g_ghost;
int64_t g_nGhostEndMicros = 0;
Stage g_stage = Stage::FLYING;
int64_t g_nOriginMicros = 0;

int64_t Micros(double dSeconds) { return std::llround(dSeconds * 1e6); }

} // namespace

void Rewind::StartRun()
{
    g_moments.Clear();
    g_ghost.clear();
    g_nGhostEndMicros = 0;
    g_stage = Stage::FLYING;
    g_nOriginMicros = 0;
}

void Rewind::NoteFrame(double dFlightSeconds, const Vector &vPos)
{
    plat::EventQueue &events = plat::Events();
    if (events.FastForwarding() || !events.HasHistory())
        return;
    g_moments.Add(events.HistoryMark(), Micros(dFlightSeconds), vPos);
}

void Rewind::Request(bool bFrozen)
{
    if (g_moments.Size() == 0 || !plat::Events().HasHistory())
        return;
    const int64_t nNow = g_moments.Last().flightMicros;
    if (!bFrozen)
        g_nOriginMicros = nNow;
    // The last moment at least 5 s of flight before; before the first, the first.
    const RewindMoments::Moment target = g_moments.Find(nNow - Micros(kStepSeconds));

    // The ghost: the path from the moment on, as the flight shown went; while frozen it goes on
    // along the path that followed the moment shown.
    std::vector<Vector> ghost = g_moments.PathFrom(target);
    if (bFrozen && !g_ghost.empty())
        ghost.insert(ghost.end(), g_ghost.begin(), g_ghost.end());
    else
        g_nGhostEndMicros = nNow;
    g_ghost.swap(ghost);

    g_moments.KeepUpTo(target);
    throw RewindRequest{};
}

void Rewind::Begin()
{
    plat::RewindRun(g_moments.Last().mark);
    Graph2D::SetDrawing(false); // the frames up to the moment are steps without drawing
    g_stage = Stage::REPLAYING;
}

bool Rewind::Replaying() { return plat::Events().FastForwarding(); }

bool Rewind::Reached()
{
    if (g_stage != Stage::REPLAYING || plat::Events().FastForwarding())
        return false;
    Graph2D::SetDrawing(!plat::Opt().noRender);
    g_stage = Stage::SHOWN;
    return true;
}

void Rewind::TakenOver() { g_stage = Stage::FLYING; }

bool Rewind::Frozen() { return g_stage == Stage::SHOWN; }

int Rewind::SecondsBack()
{
    return static_cast<int>(std::llround((g_nOriginMicros - g_moments.Last().flightMicros) / 1e6));
}

const std::vector<Vector> &Rewind::Ghost() { return g_ghost; }

double Rewind::GhostEnd() { return g_nGhostEndMicros / 1e6; }
