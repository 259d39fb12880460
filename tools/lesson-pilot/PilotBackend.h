#pragma once
// The machine a scripted pilot flies on: the headless one, with the autopilot at the stick. On
// every shown page of the flight it reads the model, asks the autopilot, and puts the mouse moves
// and throttle keys that answer into the event queue at once, stamped with the simulated clock;
// the same lines, written as a script, give the same flight when the program plays them.

#include "Autopilot.h"

#include "platform/headless/HeadlessBackend.h"

#include <string>

class PilotBackend : public plat::HeadlessBackend {
public:
    // Steps the autopilot every nEvery shown pages of the flight.
    PilotBackend(const plat::Options &options, Autopilot pilot, int nEvery);

    void ShowPage(int page, bool bRetrace) override;
    // The script of the events put in.
    const std::string &Script() const { return m_strScript; }

private:
    void Put(const std::string &line);

    Autopilot m_pilot;
    int m_nEvery;
    long m_nPages = 0;
    double m_fFlightStart = -1.0;
    float m_fLastHeading = 270.0f;
    bool m_bQ = false, m_bA = false;
    std::string m_strScript;
};
