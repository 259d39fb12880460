#include "Pilots.h"

#include "physics/Aircraft.h"
#include "scene/Weather.h"
#include "sim/Main.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using Done = std::function<bool(const FlightSample &, const PhaseProgress &)>;

Done Above(float h) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pos.y >= h; }; }
Done Below(float h) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pos.y <= h; }; }
Done WestOf(float x) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pos.x <= x; }; }
Done EastOf(float x) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pos.x >= x; }; }
Done NorthOf(float z) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pos.z <= z; }; }
Done SouthOf(float z) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pos.z >= z; }; }
Done Turned(float degrees)
{
    return [=](const FlightSample &, const PhaseProgress &p) { return degrees > 0 ? p.turned >= degrees : p.turned <= degrees; };
}
Done WheelsAbove(float h) { return [=](const FlightSample &s, const PhaseProgress &) { return s.wheelClearance <= h; }; }
Done Faster(float speed) { return [=](const FlightSample &s, const PhaseProgress &) { return s.airspeed >= speed; }; }
Done Slower(float speed) { return [=](const FlightSample &s, const PhaseProgress &) { return s.airspeed <= speed; }; }
Done AlphaAbove(float deg)
{
    return [=](const FlightSample &s, const PhaseProgress &p) { return s.alphaLeft >= deg || s.alphaRight >= deg || p.time > 10.0; };
}
Done Climbing() { return [](const FlightSample &s, const PhaseProgress &) { return s.vel.y >= 0.0f; }; }
Done Stopped()
{
    return [](const FlightSample &s, const PhaseProgress &) { return s.wheels > 0 && std::hypot(s.vel.x, s.vel.z) < 0.5f; };
}
Done Never() { return [](const FlightSample &, const PhaseProgress &) { return false; }; }
Done After(double seconds) { return [=](const FlightSample &, const PhaseProgress &p) { return p.time >= seconds; }; }
Done PitchBelow(float deg) { return [=](const FlightSample &s, const PhaseProgress &) { return s.pitch <= deg; }; }
// Rolled right round: on its back once, then within 30 degrees of level again.
Done RolledRound()
{
    auto inverted = std::make_shared<bool>(false);
    return [=](const FlightSample &s, const PhaseProgress &) {
        *inverted = *inverted || std::fabs(s.bank) >= 150.0f;
        return *inverted && std::fabs(s.bank) <= 30.0f;
    };
}

Phase Make(const char *name, Phase::Lateral lat, Phase::Vertical vert, float throttle, Done done)
{
    Phase p;
    p.name = name;
    p.lateral = lat;
    p.vertical = vert;
    p.throttle = throttle;
    p.done = std::move(done);
    return p;
}

// The take-off: full throttle, wings level along the runway, the nose held a little up once the
// tail is up, then a steady climb to the height.
std::vector<Phase> TakeOff(float height, float climbBank)
{
    Phase roll = Make("roll", Phase::HEADING, Phase::PITCH, 1.0f, Above(1.5f));
    roll.heading = 270.0f;
    roll.pitch = 4.0f;
    Phase climb = Make("climb", climbBank == 0.0f ? Phase::HEADING : Phase::BANK, Phase::PITCH, 1.0f, Above(height));
    climb.heading = 270.0f;
    climb.bank = climbBank;
    climb.maxBank = 10.0f;
    climb.pitch = 10.0f;
    return {roll, climb};
}

// Level flight on a heading to the end condition.
Phase Leg(const char *name, float heading, float height, float throttle, Done done, float maxBank = 30.0f)
{
    Phase p = Make(name, Phase::HEADING, Phase::HEIGHT, throttle, std::move(done));
    p.heading = heading;
    p.height = height;
    p.maxBank = maxBank;
    return p;
}

// A level circle at a bank to the turn given.
Phase Circle(const char *name, float bank, float height, float throttle, float turn)
{
    Phase p = Make(name, Phase::BANK, Phase::HEIGHT, throttle, Turned(turn));
    p.bank = bank;
    p.height = height;
    return p;
}

// The final approach along the runway (heading 270, through x = 0, z = 0) on a glide path to
// aimX, the throttle closed; then the flare from flareAt metres, and the roll to a stop.
std::vector<Phase> Approach(float aimX, float slope, bool crab, bool flare, float flareAt = 3.0f, float maxBank = 20.0f,
                            bool power = false)
{
    Phase glide = Make("glide", Phase::LINE, Phase::GLIDE, 0.0f, WheelsAbove(flareAt));
    glide.powerOnGlide = power;
    glide.heading = 270.0f;
    glide.aimX = aimX;
    glide.slope = slope;
    glide.crab = crab;
    glide.maxBank = maxBank;
    Phase round = Make("flare", Phase::LINE, flare ? Phase::FLARE : Phase::GLIDE, 0.0f, Stopped());
    round.heading = 270.0f;
    round.aimX = aimX;
    round.slope = slope;
    round.crab = crab;
    round.maxBank = 10.0f;
    return {glide, round};
}

std::vector<Phase> Join(std::vector<Phase> a, const std::vector<Phase> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A rectangular circuit to the right from the runway's line at this height: upwind to x = -90,
// crosswind to z = -70, downwind to x = downwindEnd (each turn begun a turn's radius early).
std::vector<Phase> Circuit(float height, float downwindHeight, float maxBank, float downwindEnd,
                           float downwindThrottle = 0.45f)
{
    return {Leg("upwind", 270.0f, height, 0.45f, WestOf(-90.0f), maxBank),
            Leg("crosswind", 0.0f, height, 0.45f, NorthOf(-70.0f), maxBank),
            Leg("downwind", 90.0f, downwindHeight, downwindThrottle, EastOf(downwindEnd), maxBank)};
}

// Level along the runway's line at this height.
Phase Final(float height)
{
    Phase p = Make("final", Phase::LINE, Phase::HEIGHT, 0.45f, Never());
    p.heading = 270.0f;
    p.height = height;
    return p;
}

std::vector<Phase> TakeOffGood() { return TakeOff(25.0f, 0.0f); }
std::vector<Phase> TakeOffBanked() { return TakeOff(25.0f, 30.0f); }

std::vector<Phase> CircuitGood()
{
    return Join(Circuit(35.0f, 35.0f, 30.0f, 120.0f), {Leg("base", 180.0f, 35.0f, 0.45f, SouthOf(-40.0f)), Final(35.0f)});
}
std::vector<Phase> CircuitClimbs()
{
    return Join(Circuit(35.0f, 60.0f, 30.0f, 120.0f, 1.0f), {Leg("base", 180.0f, 35.0f, 0.45f, SouthOf(-40.0f)), Final(35.0f)});
}

std::vector<Phase> LandingGood() { return Approach(40.0f, 0.143f, true, true, 5.0f); }
std::vector<Phase> LandingHard() { return Approach(100.0f, 0.2f, true, false); }

std::vector<Phase> FullCircuit(float maxBank)
{
    // Off the ground, the climb goes on round the first turn at full throttle.
    return Join(Join(TakeOff(8.0f, 0.0f), {Leg("upwind", 270.0f, 32.0f, 1.0f, WestOf(-100.0f), maxBank),
                                           Leg("crosswind", 0.0f, 32.0f, 0.7f, NorthOf(-60.0f), maxBank),
                                           Leg("downwind", 90.0f, 30.0f, 0.55f, EastOf(130.0f), maxBank),
                                           Leg("base", 180.0f, 26.0f, 0.4f, SouthOf(-50.0f), maxBank)}),
                Approach(40.0f, 0.15f, true, true, 3.0f, 25.0f, true));
}
std::vector<Phase> FullCircuitGood() { return FullCircuit(30.0f); }
std::vector<Phase> FullCircuitSteep() { return FullCircuit(65.0f); }

// The stall: throttle closed and the height held until the model slows to near its stall, then
// the nose raised steadily until the wing is past its stall; then the recovery (nose down, full
// throttle, wings level, level off) or, for the bad pilot, the stick held back.
std::vector<Phase> Stall(bool recover)
{
    Phase slow = Leg("slow down", 270.0f, 60.0f, 0.0f, Slower(12.0f));
    Phase pull = Make("pull", Phase::WINGS_LEVEL, Phase::STALL_ENTRY, 0.0f, AlphaAbove(21.5f));
    pull.elevator = 0.8f;
    if (!recover) {
        Phase hold = Make("hold back", Phase::WINGS_LEVEL, Phase::ELEVATOR, 0.0f, Never());
        hold.elevator = -0.8f;
        return {slow, pull, hold};
    }
    Phase unload = Make("unload", Phase::WINGS_LEVEL, Phase::ELEVATOR, 1.0f, Faster(11.8f));
    unload.elevator = 0.05f;
    Phase pullOut = Make("pull out", Phase::WINGS_LEVEL, Phase::PITCH, 1.0f, Climbing());
    pullOut.pitch = 8.0f;
    return {slow, pull, unload, pullOut, Leg("level", 270.0f, 50.0f, 0.6f, Never())};
}
std::vector<Phase> StallGood() { return Stall(true); }
std::vector<Phase> StallHeldBack() { return Stall(false); }

std::vector<Phase> CrossWindGood() { return Approach(40.0f, 0.143f, true, true); }
std::vector<Phase> CrossWindDrifts() { return Approach(40.0f, 0.143f, false, true); }

std::vector<Phase> EightGood()
{
    return {Circle("right", 40.0f, 40.0f, 0.35f, 350.0f), Circle("left", -40.0f, 40.0f, 0.35f, -350.0f),
            Leg("out", 0.0f, 40.0f, 0.35f, Never())};
}
std::vector<Phase> EightWide() { return {Circle("wide", 10.0f, 40.0f, 0.5f, 720.0f)}; }

// Crashes, each of a kind the debrief names, from the figure eight's start in the air.
std::vector<Phase> CrashSpiral()
{
    Phase p = Make("spiral", Phase::BANK, Phase::PITCH, 0.6f, Never());
    p.bank = 80.0f;
    return {p};
}
std::vector<Phase> CrashSteep()
{
    Phase p = Make("dive", Phase::WINGS_LEVEL, Phase::PITCH, 1.0f, Never());
    p.pitch = -45.0f;
    return {p};
}
std::vector<Phase> CrashFast()
{
    Phase dive = Make("dive", Phase::WINGS_LEVEL, Phase::PITCH, 1.0f, Faster(21.0f));
    dive.pitch = -25.0f;
    Phase low = Make("low and fast", Phase::BANK, Phase::PITCH, 1.0f, Never());
    low.bank = 40.0f;
    low.pitch = -4.0f;
    return {dive, low};
}
std::vector<Phase> CrashFar()
{
    // Far out, let down gently in a turn until a wing tip meets the ground: not steep, not fast.
    Phase down = Make("let down", Phase::BANK, Phase::PITCH, 0.0f, Never());
    down.bank = 40.0f;
    down.pitch = -4.0f;
    return {Leg("away", 0.0f, 40.0f, 0.7f, NorthOf(-300.0f)), down};
}
std::vector<Phase> CrashStall()
{
    // Down to 8 m circling, slowed there, then the nose pulled up hard until the wing stalls, a wing
    // let drop.
    Phase down = Make("down low", Phase::BANK, Phase::HEIGHT, 0.2f, Below(9.0f));
    down.bank = 25.0f;
    down.height = 8.0f;
    Phase slow = Make("slow down", Phase::BANK, Phase::HEIGHT, 0.0f, Slower(12.0f));
    slow.bank = 20.0f;
    slow.height = 8.0f;
    Phase pull = Make("pull", Phase::BANK, Phase::STALL_ENTRY, 0.0f, Never());
    pull.bank = 40.0f;
    pull.elevator = 0.8f;
    return {down, slow, pull};
}

// The glider: the thermal within 250 m of the pilot that lifts most at the model's height, less
// what the glide to it costs (W marks the nearest, and the pilot sees the others drift by),
// circled tightly to the right until the lesson's three minutes are up.
bool BestThermal(float &x, float &z)
{
    const Thermals &thermals = g_pMain->m_pWeather->m_thermals;
    const Vector pos = g_pMain->m_pAircraft->m_vPos;
    const float y = pos.y;
    float best = 0.0f;
    for (int i = 0; i < thermals.Count(); ++i) {
        const Vector c = thermals.At(i).vCentre;
        // About 1 m/s for every 100 m of the glide to it.
        const float lift = thermals.VerticalAt(Vector(c.x, y, c.z)) - 0.01f * std::hypot(c.x - pos.x, c.z - pos.z);
        if (lift > best && std::hypot(c.x, c.z) < 250.0f) {
            best = lift;
            x = c.x;
            z = c.z;
        }
    }
    if (best <= 0.0f) {
        // None near enough: back over the runway, upwind of the pilot, to wait for the next.
        x = -50.0f;
        z = 0.0f;
    }
    return true;
}
constexpr float kGliderElevator = -0.15f; // a little up: the speed of least sink in a turn
constexpr float kGliderSteer = 2.5f;      // its rudder banks it slowly
std::vector<Phase> ThermalGood()
{
    Phase p = Make("circle in the thermal", Phase::ORBIT, Phase::ELEVATOR, 0.0f, Never());
    p.centre = BestThermal;
    p.radius = 10.0f;
    p.maxBank = 40.0f;
    p.steer = kGliderSteer;
    p.elevator = kGliderElevator;
    return {p};
}
std::vector<Phase> ThermalNone()
{
    Phase p = Make("circle where it is", Phase::BANK, Phase::ELEVATOR, 0.0f, Never());
    p.bank = 30.0f;
    p.steer = kGliderSteer;
    p.elevator = kGliderElevator;
    return {p};
}

// The sport model: a roll at full aileron, wings level again, then a loop at 70 % up elevator and
// full throttle; the bad pilot first flies out of the box.
std::vector<Phase> RollAndLoop(bool away)
{
    std::vector<Phase> plan;
    if (away)
        plan.push_back(Leg("away", 270.0f, 60.0f, 0.6f, WestOf(-250.0f)));
    Phase settle = Leg("settle", 270.0f, 60.0f, 0.6f, After(1.5));
    Phase roll = Make("roll", Phase::ROLL, Phase::ELEVATOR, 0.6f, RolledRound());
    roll.aileron = 1.0f;
    Phase level = Make("level", Phase::WINGS_LEVEL, Phase::PITCH, 0.8f, After(2.0));
    level.pitch = 3.0f;
    Phase loop = Make("loop", Phase::ROLL, Phase::ELEVATOR, 1.0f, PitchBelow(-60.0f));
    loop.elevator = -0.7f;
    Phase out = Make("pull out", Phase::WINGS_LEVEL, Phase::PITCH, 0.6f, Never());
    plan.insert(plan.end(), {settle, roll, level, loop, out});
    return plan;
}
std::vector<Phase> RollAndLoopGood() { return RollAndLoop(false); }
std::vector<Phase> RollAndLoopAway() { return RollAndLoop(true); }

} // namespace

const std::vector<PilotPlan> &Pilots()
{
    static const std::vector<PilotPlan> pilots = {
        {"takeoff-good", "01-TakeOff", "full throttle, wings level, a steady climb straight out", 2, TakeOffGood},
        {"takeoff-banked", "01-TakeOff", "climbs out in a 30 degree bank", 2, TakeOffBanked},
        {"circuit-good", "02-Circuit", "four level legs of the circuit at 35 m", 2, CircuitGood},
        {"circuit-climbs", "02-Circuit", "climbs to 55 m on the downwind leg", 2, CircuitClimbs},
        {"landing-good", "03-Landing", "a steady glide to the runway and a flare from 3 m", 2, LandingGood},
        {"landing-hard", "03-Landing", "a steep glide flown into the ground without a flare", 2, LandingHard},
        {"fullcircuit-good", "04-FullCircuit", "the take-off, a circuit at 28 m and the landing", 2, FullCircuitGood},
        {"fullcircuit-steep", "04-FullCircuit", "the circuit's turns banked at 65 degrees", 2, FullCircuitSteep},
        {"stall-good", "05-Stall", "the stall entered wings level, then nose down and full power", 2, StallGood},
        {"stall-heldback", "05-Stall", "the stick held back after the stall", 2, StallHeldBack},
        {"crosswind-good", "06-CrossWind", "the approach crabbed into the wind along the centre line", 2, CrossWindGood},
        {"crosswind-drifts", "06-CrossWind", "the nose held along the runway: the wind drifts it off", 2, CrossWindDrifts},
        {"eight-good", "07-FigureEight", "a circle to the right, then one to the left, banked 30 degrees", 2, EightGood},
        {"eight-wide", "07-FigureEight", "a wide circle banked 10 degrees, far out", 2, EightWide},
        {"thermal-good", "08-Thermal", "circles in the thermal that lifts most, 30 degrees of bank on the rudder", 2,
         ThermalGood},
        {"thermal-none", "08-Thermal", "circles where it is, in no thermal, down to the ground", 2, ThermalNone},
        {"rollloop-good", "09-RollAndLoop", "a roll at full aileron, then a loop, in front of the pilot", 2,
         RollAndLoopGood},
        {"rollloop-away", "09-RollAndLoop", "flies out of the box, then rolls and loops there", 2, RollAndLoopAway},
        {"crash-spiral", "Crash", "banked 80 degrees: a spiral into the ground", 2, CrashSpiral},
        {"crash-steep", "Crash", "a dive at 45 degrees into the ground", 2, CrashSteep},
        {"crash-fast", "Crash", "a fast dive, then low and banked until a wing tip hits", 2, CrashFast},
        {"crash-far", "Crash", "flies 300 m away, then glides down into the ground", 2, CrashFar},
        {"crash-stall", "Crash", "slows down and pulls the nose up until it stalls into the ground", 2, CrashStall},
    };
    return pilots;
}

const PilotPlan *FindPilot(const char *name)
{
    for (const PilotPlan &p : Pilots())
        if (std::strcmp(p.name, name) == 0)
            return &p;
    return nullptr;
}
