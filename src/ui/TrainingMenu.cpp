#include "ui/TrainingMenu.h"

#include "core/Assert.h"
#include "core/RealTimeSync.h"
#include "sim/Main.h"

namespace {
// The entries, in their order on the screen.
enum { REWIND, TIME_SCALE, ENTRIES };
} // namespace

TrainingMenu::TrainingMenu() : Menu(ENTRIES), m_bRewind(1), m_nTimeScale(0)
{
    for (int n = 0; n < plat::kTimeScaleCount; ++n)
        m_strTimeScales[n] = plat::kTimeScales[n].strShown;
    AddMenuItem(REWIND, "Rewind (R)           %s", &m_bRewind, "ON", "OFF");
    AddMenuItem(TIME_SCALE, "Time Scale (G)       %s", &m_nTimeScale, m_strTimeScales, plat::kTimeScaleCount);
}

void TrainingMenu::UpdateBeforeMenu()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    m_bRewind = g_pMain->m_bRewindKey;
    m_nTimeScale = plat::TimeScaleIndex(RealTimeSync::ms_fTimeScale);
}

void TrainingMenu::UpdateAfterMenu()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    g_pMain->m_bRewindKey = m_bRewind;
    Main::SetTimeScale(plat::kTimeScales[m_nTimeScale].fScale);
}
