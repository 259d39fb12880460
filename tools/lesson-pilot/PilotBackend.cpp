#include "PilotBackend.h"

#include "input/Input.h"
#include "physics/Aircraft.h"
#include "record/EventQueue.h"
#include "sim/Main.h"

#include <cmath>
#include <cstdio>

PilotBackend::PilotBackend(const plat::Options &options, Autopilot pilot, int nEvery)
    : plat::HeadlessBackend(options, {}), m_pilot(std::move(pilot)), m_nEvery(nEvery)
{
}

void PilotBackend::Put(const std::string &what)
{
    // The clock of this pump, in whole microseconds, as the script reads it back.
    const unsigned long long us = MonotonicMicros();
    char line[96];
    std::snprintf(line, sizeof line, "%llu.%06llu ", us / 1000000u, us % 1000000u);
    m_strScript += line + what + "\n";
    int bad = 0;
    std::string why;
    std::vector<plat::ScriptEvent> events;
    plat::Script::Parse(line + what + "\n", events, bad, why);
    for (const plat::ScriptEvent &e : events)
        plat::Events().Push(e);
}

void PilotBackend::ShowPage(int page, bool bRetrace)
{
    plat::HeadlessBackend::ShowPage(page, bRetrace);
    if (!bRetrace || !g_pMain || !g_pMain->m_pAircraft || !g_pMain->m_pInput || m_pilot.Finished())
        return;
    if (++m_nPages % m_nEvery != 0)
        return;
    const double now = MonotonicMicros() / 1e6;
    if (m_fFlightStart < 0.0)
        m_fFlightStart = now;
    const Aircraft &a = *g_pMain->m_pAircraft;
    const FlightSample s = FlightSample::Of(a, now - m_fFlightStart, m_fLastHeading);
    m_fLastHeading = s.heading;
    // A model whose mouse flies the rudder (the glider) is steered with it: the autopilot's
    // aileron is then the rudder, which banks it through the dihedral.
    const int nSteer = a.m_nCurrentController == CONTROLLER_MOUSE_RUDDER ? Aircraft::INPUT_RUDDER : Aircraft::INPUT_AILERON;
    const float aileron = a.InputValue(nSteer), elevator = a.InputValue(Aircraft::INPUT_ELEVATOR);
    float wantA = aileron, wantE = elevator, wantT = 0.0f;
    m_pilot.Step(s, static_cast<float>(m_nEvery / 60.0), aileron, elevator, wantA, wantE, wantT);
    const int centre = g_pMain->m_pInput->m_pMouse->m_nCenterX;
    // The mouse's x is the aileron (or the rudder), its y the elevator turned round (down raises
    // the nose).
    const int dx = static_cast<int>(std::lround((wantA - aileron) * centre));
    const int dy = static_cast<int>(std::lround(-(wantE - elevator) * centre));
    if (dx != 0 || dy != 0)
        Put("mouse move " + std::to_string(dx) + " " + std::to_string(dy));
    // The keyboard throttle: Q held while it is below what is wanted, A while above.
    const float throttle = g_pMain->m_pInput->m_pKeyboard->m_pAxis[0].m_fValue;
    const bool q = throttle < wantT - 0.02f, aKey = throttle > wantT + 0.02f;
    if (q != m_bQ)
        Put(std::string("key ") + (q ? "down" : "up") + " Q");
    if (aKey != m_bA)
        Put(std::string("key ") + (aKey ? "down" : "up") + " A");
    m_bQ = q;
    m_bA = aKey;
    plat::Events().Pump(MonotonicMicros());
}
