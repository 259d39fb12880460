#pragma once
// The scripted pilots' autopilot: it flies the model through a plan of phases, each holding a way
// of steering (wings level, a heading, a bank, a line over the ground) and of climbing (a pitch, a
// height, a glide path to a point, a flare, a slowly raised nose for a stall), with a throttle, up
// to the phase's end condition. It reads the model as the flight school does (FlightSample) and
// answers with the stick and the throttle it wants; PilotBackend turns them into script events.

#include "sim/FlightSample.h"

#include <functional>
#include <string>
#include <vector>

// How far a phase has come: its time and the heading it has turned (right positive).
struct PhaseProgress {
    double time = 0.0;
    float turned = 0.0f;
};

struct Phase {
    enum Lateral { WINGS_LEVEL, HEADING, BANK, LINE, ROLL, ORBIT };
    enum Vertical { PITCH, HEIGHT, GLIDE, FLARE, STALL_ENTRY, ELEVATOR };
    std::string name;
    Lateral lateral = WINGS_LEVEL;
    float heading = 270.0f;          // HEADING; LINE: the line's heading
    float bank = 0.0f;               // BANK: the bank held (right positive)
    float maxBank = 30.0f;           // HEADING, LINE: the steepest bank used
    float lineX = 0.0f, lineZ = 0.0f; // LINE: a point of it
    bool crab = true;                // LINE: steer the track over the ground (false: the heading)
    float aileron = 0.0f;            // ROLL: the stick held (right positive)
    float steer = 1.0f;              // the bank loop's stick times this (a model banked by its rudder wants more)
    float radius = 15.0f;            // ORBIT: circles to the right of this radius about the centre
    // ORBIT: the centre now, in x and z; false when there is none (the wings are then held level).
    std::function<bool(float &x, float &z)> centre;
    Vertical vertical = PITCH;
    float pitch = 0.0f;              // PITCH: degrees
    float height = 30.0f;            // HEIGHT: metres
    float aimX = 0.0f, slope = 0.1f; // GLIDE: the path down to height 0 at x = aimX, with this slope
    float elevator = 0.0f;           // ELEVATOR: the stick held; STALL_ENTRY: the rate of pull per second
    float throttle = 0.0f;           // 0-1
    bool powerOnGlide = false;       // GLIDE: power added below the path (up to 0.7)
    // The phase ends on the first frame this holds.
    std::function<bool(const FlightSample &, const PhaseProgress &)> done;
};

class Autopilot {
public:
    explicit Autopilot(std::vector<Phase> plan) : m_plan(std::move(plan)) {}

    // One control step every dt seconds: the model's state now, the stick it holds; gives the
    // stick and the throttle it wants.
    void Step(const FlightSample &s, float dt, float aileron, float elevator, float &wantAileron, float &wantElevator,
              float &wantThrottle);
    bool Finished() const { return m_nPhase >= m_plan.size(); }
    const std::string &PhaseName() const;

private:
    std::vector<Phase> m_plan;
    size_t m_nPhase = 0;
    PhaseProgress m_progress;
    bool m_bFirst = true;
    float m_fLastBank = 0.0f, m_fLastPitch = 0.0f, m_fLastHeading = 0.0f;
    float m_fTrim = 0.0f; // the elevator's integral
};

// The compass heading of the track over the ground.
float Track(const FlightSample &s);
