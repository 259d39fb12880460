// The installed backend and the operations built on it: pages shown, pumps, the clocks, the beep.
#include "platform/Backend.h"

#include "platform/Clock.h"
#include "platform/DataFiles.h"
#include "record/EventQueue.h"
#include "platform/Exit.h"
#include "platform/JoystickSource.h"
#include "platform/Options.h"
#include "devices/JoystickConfig.h"
#include "devices/PcPorts.h"
#include "screen/Png.h"
#include "platform/Pump.h"
#include "platform/RunOutputs.h"
#include "screen/Screen.h"

#include <cstdio>

namespace plat {

namespace {
// Borrowed, not owned: Install replaces the pointer without deleting the old backend.
Backend *g_pBackend = nullptr;
long g_nShownPages = 0;
// Stays set until the next Install, so one failed output marks the whole run.
bool g_bOutputFailed = false;
} // namespace

// Needs an installed backend; HasBackend tells whether there is one.
Backend &Current() { return *g_pBackend; }
void Install(Backend *pBackend)
{
    if (!pBackend) { // the run's end: a replay's recorded calibrations and mappings go with it
        UseCalibrationFiles();
        UseJoystickConfigFile();
    }
    g_pBackend = pBackend;
    ResetQuitting();
    g_nShownPages = 0;
    g_bOutputFailed = false;
    // The options are read here, so they have to be set before a backend is installed.
    ResetEvents(Opt().mouseDpi);
    SelectJoystickSource(JoystickSource::DEVICE);
}
bool HasBackend() { return g_pBackend != nullptr; }

void NoteOutputFailure() { g_bOutputFailed = true; }

// Belongs at the end of a run, when the page count is final: a screenshot asked for page 50 counts
// as failed if only 40 pages were shown. Failures noted earlier also make the result false.
bool CheckOutputsMade()
{
    for (const Options::Shot &shot : Opt().screenshots)
        if (shot.page > g_nShownPages) {
            std::fprintf(stderr, "volantor: page %ld was never shown; no screenshot %s\n", shot.page,
                         shot.file.c_str());
            g_bOutputFailed = true;
        }
    return !g_bOutputFailed;
}

namespace {
// A run played again up to a moment it goes back to (a rewind) pumps its history alone: no page
// is shown or counted, no time waited, no device read.
bool FastForwardPump()
{
    // True tells the caller that the pump has been done from the history and that it must return
    // without touching the backend.
    EventQueue &events = Events();
    if (!events.FastForwarding())
        return false;
    events.Pump(events.PumpMicros());
    return true;
}
} // namespace

void ShowPage(int page, bool bRetrace)
{
    if (FastForwardPump())
        return;
    // Counted before the comparison below, so the first page shown is number 1.
    ++g_nShownPages;
    for (const Options::Shot &shot : Opt().screenshots)
        if (std::string why; shot.page == g_nShownPages && !WritePng(GetScreen(), page, shot.file, &why)) {
            std::fprintf(stderr, "volantor: cannot write the screenshot %s (%s)\n", shot.file.c_str(), why.c_str());
            NoteOutputFailure();
        }
    if (g_pBackend) {
        g_pBackend->ShowPage(page, bRetrace);
        ServeInterrupts();
    }
    // With a limit of 3 frames the third page calls Quit; the Quitting test keeps pages shown
    // after that from calling it again.
    if (Opt().frames > 0 && g_nShownPages >= Opt().frames && !Quitting())
        Quit();
}

// Text pages share the page count with ShowPage, so screenshot numbers and the frame limit run
// across both. The backend is not called here, and the picture is taken of the Screen's visual
// page.
void ShowTextPage()
{
    ++g_nShownPages;
    for (const Options::Shot &shot : Opt().screenshots)
        if (shot.page == g_nShownPages && !WritePng(GetScreen(), GetScreen().VisualPage(), shot.file)) {
            std::fprintf(stderr, "volantor: cannot write the screenshot %s\n", shot.file.c_str());
            NoteOutputFailure();
        }
    if (Opt().frames > 0 && g_nShownPages >= Opt().frames && !Quitting())
        Quit();
}

long ShownPages() { return g_nShownPages; }

void WaitRetrace()
{
    if (Events().FastForwarding())
        return;
    if (g_pBackend)
        g_pBackend->WaitRetrace();
    ServeInterrupts();
}

void Pump()
{
    if (FastForwardPump())
        return;
    if (g_pBackend)
        g_pBackend->Pump();
    ServeInterrupts();
}

void PumpIdle()
{
    if (FastForwardPump())
        return;
    if (g_pBackend)
        g_pBackend->PumpIdle();
    ServeInterrupts();
}

void Delay(int ms)
{
    uint64_t end = MonotonicMicros() + static_cast<uint64_t>(ms) * 1000u;
    // PumpIdle is what moves a simulated clock on, 1 ms a call, so this loop ends in a headless
    // run too; a bare wait on the clock would not.
    while (MonotonicMicros() < end)
        PumpIdle();
}

uint64_t MonotonicMicros()
{
    if (!g_pBackend)
        return 0;
    const uint64_t live = g_pBackend->MonotonicMicros();
    EventQueue &events = Events();
    // While recording or replaying, the event queue decides the value returned. Code that has to
    // repeat in a replay should read the time here and not from the backend directly.
    return events.Recording() || events.Replaying() ? events.Reading(ClockKind::MONOTONIC, live, live) : live;
}

uint64_t LastTakeMicros()
{
    // No backend is needed, because the live value comes from the event queue itself.
    EventQueue &events = Events();
    const uint64_t live = events.LastTakeMicros();
    return events.Recording() || events.Replaying() ? events.Reading(ClockKind::TAKE, live, live) : live;
}

long InputTakes() { return Events().Takes(); }

uint64_t LastPresentMicros()
{
    if (!g_pBackend)
        return 0;
    EventQueue &events = Events();
    const uint64_t live = g_pBackend->LastPresentMicros();
    return events.Recording() || events.Replaying() ? events.Reading(ClockKind::PRESENT, live, live) : live;
}

long TimeOfDayHundredths()
{
    if (!g_pBackend)
        return 0;
    const long day = 24L * 3600L * 100L;
    long start = g_pBackend->StartTimeOfDayHundredths();
    // Asks the backend directly, since plat::MonotonicMicros would pass a MONOTONIC reading
    // through the queue besides the DAY one below.
    const uint64_t micros = g_pBackend->MonotonicMicros();
    long since = static_cast<long>(micros / 10000u);
    // The remainder carries the time past midnight: a start at 8639900 plus 200 hundredths gives
    // 8640100, which becomes 100, one second into the new day.
    const long live = (start + since) % day;
    EventQueue &events = Events();
    if (!events.Recording() && !events.Replaying())
        return live;
    return static_cast<long>(events.Reading(ClockKind::DAY, static_cast<uint64_t>(live), micros));
}

void Beep(int hz, int ms)
{
    // Also keeps Delay from waiting on a clock that stays at 0 without a backend.
    if (!g_pBackend)
        return;
    // Decided once for both calls: Delay pumps events, so fast forwarding may end during it, and a
    // second test could then call NoSound without its Sound.
    const bool bSound = !Events().FastForwarding();
    if (bSound)
        g_pBackend->Sound(hz);
    Delay(ms);
    if (bSound)
        g_pBackend->NoSound();
}

} // namespace plat
