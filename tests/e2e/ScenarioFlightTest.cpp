// Whole manoeuvres flown headless as a pilot flies them, from the first start (the calibration
// answered with Return twice) through the menus into the flight, checked on the trace: a take-off
// and a circuit, a landing from F8 with the throttle closed, a crash and the Tab pick-up, and a
// take-off in a cross wind set in the Weather menu; and the shipped demo.
#include "support/FlightTrace.h"
#include "support/PngImage.h"
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kKeyQ = 0x10, kKeyA = 0x1E, kKeyF8 = 0x42, kKeyTab = 0x0F, kKey0 = 0x0B;

// The first start asks for the calibration: Return for the centre, Return for the ends; the third
// Return chooses "Fly".
const std::string kFirstStartToFlight = TapAt(0.3, kScriptReturn) + TapAt(0.6, kScriptReturn) +
                                        TapAt(0.9, kScriptReturn);

std::string Line(double t, const std::string &event)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ", t);
    return text + event + "\n";
}
// A short roll to the right (or back, with dx < 0) with the mouse: the bank is then held.
std::string AileronPulse(double t, int dx)
{
    return Line(t, "mouse move " + std::to_string(dx) + " 0") + Line(t + 0.6, "mouse move " + std::to_string(-dx) + " 0");
}
std::string Hold(double t, double until, int key)
{
    return Line(t, "key down " + std::to_string(key)) + Line(until, "key up " + std::to_string(key));
}

double Speed(const std::map<std::string, double> &row)
{
    return std::sqrt(row.at("vx") * row.at("vx") + row.at("vy") * row.at("vy") + row.at("vz") * row.at("vz"));
}

struct Flown {
    ProgramResult result;
    TraceTable trace;
};

Flown Fly(const std::string &script, double seconds, const std::vector<std::string> &extra = {})
{
    ProgramRun run(false); // a new pilot: no joystick.cal yet
    run.WriteFile("fly.script", script);
    std::vector<std::string> args = {"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script", "--trace",
                                     "trace.csv", "--seconds", std::to_string(seconds)};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramResult r = run.Run(args);
    return {r, TraceTable(run.ReadFile("trace.csv"))};
}

// Every value of every row is a number, and the model never went below the ground.
void ExpectSound(const TraceTable &trace)
{
    ASSERT_GT(trace.rows.size(), 100u);
    for (const auto &row : trace.rows) {
        for (const auto &[name, value] : row)
            ASSERT_TRUE(std::isfinite(value)) << name << " at " << row.at("time");
        ASSERT_GT(row.at("py"), -0.5) << "below the ground at " << row.at("time");
    }
}

// Full throttle for the take-off, back to 60 % once climbing, two right rolls into a turn and one
// out of it: in steady air, and the same in moderate turbulence with its gusts (the 5 km/h of wind
// along the runway at start), where the stick held through the turn gives a turn of another size.
class ScenarioCircuitTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ScenarioCircuitTest, TakeOffClimbOutAndACircuit)
{
    Flown f = Fly(kFirstStartToFlight + Hold(2.0, 3.2, kKeyQ) + Hold(12.0, 12.4, kKeyA) + AileronPulse(14.0, 80) +
                      AileronPulse(22.0, 80) + AileronPulse(30.0, -80),
                  45, GetParam());
    ASSERT_EQ(f.result.status, 0) << f.result.out << f.result.err;
    ExpectSound(f.trace);
    const TraceTable &t = f.trace;
    if (!GetParam().empty()) {
        EXPECT_EQ(t.rows.front().at("turbulence"), 2);
        double fGusty = 0.0;
        for (const auto &row : t.rows)
            fGusty = std::max(fGusty, std::hypot(row.at("air_x") - row.at("wind_x"), row.at("air_y") - row.at("wind_y"),
                                                 row.at("air_z") - row.at("wind_z")));
        EXPECT_GT(fGusty, 0.5) << "the air was not steady";
    }
    EXPECT_LT(t.At(5.0).at("py"), 0.5) << "still rolling on the runway";
    EXPECT_GT(t.At(12.0).at("py"), 10.0) << "climbed out";
    double turned = 0, lowest = 1e9, prev = 0;
    bool first = true;
    for (const auto &row : t.rows) {
        if (row.at("time") < 14.0)
            continue;
        lowest = std::min(lowest, row.at("py"));
        EXPECT_GT(row.at("r2y"), 0.3) << "rolled past 70 degrees at " << row.at("time");
        const double heading = std::atan2(row.at("vz"), row.at("vx"));
        if (!first)
            turned += std::remainder(heading - prev, 2 * kPi);
        prev = heading;
        first = false;
    }
    EXPECT_GT(lowest, 10.0) << "the circuit is flown in the air";
    EXPECT_GT(std::fabs(turned) * 180 / kPi, 270.0);
    EXPECT_LT(std::fabs(turned) * 180 / kPi, GetParam().empty() ? 450.0 : 540.0);
}

INSTANTIATE_TEST_SUITE_P(Air, ScenarioCircuitTest,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--turbulence", "moderate"}),
                         [](const testing::TestParamInfo<std::vector<std::string>> &info) {
                             return info.param.empty() ? "Steady" : "ModerateTurbulence";
                         });

TEST(ScenarioFlightTest, LandingFromF8WithTheThrottleClosed)
{
    Flown f = Fly(kFirstStartToFlight + Hold(2.0, 2.2, kKeyF8), 60);
    ASSERT_EQ(f.result.status, 0) << f.result.out << f.result.err;
    ExpectSound(f.trace);
    const TraceTable &t = f.trace;
    EXPECT_GT(t.At(3.0).at("py"), 30.0) << "F8 puts the model on the approach";
    double touchdown = -1;
    for (const auto &row : t.rows) {
        if (row.at("time") < 2.5)
            continue;
        EXPECT_EQ(row.at("thrust"), 0.0);
        if (touchdown < 0 && row.at("py") < 0.6)
            touchdown = row.at("time");
    }
    ASSERT_GT(touchdown, 0) << "never touched down";
    EXPECT_LT(t.Max("py") , 60.0);
    const auto &end = t.rows.back();
    EXPECT_LT(Speed(end), 0.5) << "rolled to a stop";
    EXPECT_GT(end.at("r2y"), 0.9) << "on its wheels";
    EXPECT_LT(end.at("py"), 0.5);
    EXPECT_LT(std::fabs(end.at("pz")), 10.0) << "near the runway's line";
}

TEST(ScenarioFlightTest, F8AtFullThrottleClosesItAndTheApproachDescendsInTheFollowCamerasView)
{
    ProgramRun run(false);
    std::string script = kFirstStartToFlight + "1.2 key tap KPDIVIDE\n" + // the camera follows
                         Hold(1.5, 3.0, kKeyQ) + Hold(8.0, 8.1, kKeyF8);
    run.WriteFile("fly.script", script);
    std::vector<std::string> args{"--headless", "--data",   VOLANTOR_DATA_DIR, "--script", "fly.script",
                                  "--trace",    "trace.csv", "--seconds",       "16"};
    for (int page = 380; page <= 520; ++page)
        args.insert(args.end(), {"--screenshot", std::to_string(page) + ":p" + std::to_string(page) + ".png"});
    ProgramResult r = run.Run(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const TraceTable t(run.ReadFile("trace.csv"));
    ExpectSound(t);
    EXPECT_GT(t.At(7.9).at("thrust"), 0.9 * ThrustAt(t.At(7.9), 1.0)) << "full throttle before F8";
    const std::map<std::string, double> *pApproach = nullptr;
    for (const auto &row : t.rows)
        if (!pApproach && row.at("px") > 250.0)
            pApproach = &row;
    ASSERT_NE(pApproach, nullptr) << "F8 put the model on the approach";
    const double fStart = pApproach->at("time");
    for (const auto &row : t.rows) {
        if (row.at("time") >= fStart) {
            ASSERT_EQ(row.at("thrust"), 0.0) << "the throttle closed, at " << row.at("time");
        }
    }
    EXPECT_LT(t.At(fStart + 5.0).at("py"), pApproach->at("py") - 3.0) << "descending";
    EXPECT_LT(t.At(fStart + 5.0).at("vy"), 0.0);
    // The frame that F8 moved the model in: the follow camera has jumped after it and faces it.
    const int page = static_cast<int>(pApproach->at("flip")) + 1;
    ASSERT_LE(page, 520);
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("p" + std::to_string(page) + ".png")));
    int nModel = 0; // the trainer's yellow, white and light red about the middle of the view
    for (int y = 60; y < 280; ++y)
        for (int x = 160; x < 480; ++x) {
            const uint32_t c = png.At(x, y);
            nModel += c == 0xFFFF55 || c == 0xFFFFFF || c == 0xFF5555;
        }
    EXPECT_GT(nModel, 10) << "page " << page;
}

TEST(ScenarioFlightTest, CrashAndTheTabPickUp)
{
    // 100 m up, full up elevator and full throttle: the model loops into the ground and lies on
    // its back; the stick centred, Tab held lifts it until it hangs level, and let go it stands on
    // its wheels.
    Flown f = Fly(kFirstStartToFlight + Hold(2.0, 2.2, kKey0) + Line(2.5, "mouse move 0 -300") +
                      Hold(2.5, 4.0, kKeyQ) + Line(18.0, "mouse move 0 300") + Hold(20.0, 24.0, kKeyTab),
                  28);
    ASSERT_EQ(f.result.status, 0) << f.result.out << f.result.err;
    ExpectSound(f.trace);
    const TraceTable &t = f.trace;
    EXPECT_GT(t.At(3.0).at("py"), 80.0);
    const auto &crashed = t.At(19.5);
    EXPECT_LT(crashed.at("py"), 1.0);
    EXPECT_LT(crashed.at("r2y"), -0.5) << "on its back after the crash";
    EXPECT_LT(Speed(crashed), 0.2);
    EXPECT_EQ(crashed.at("thrust"), 0.0) << "the crash stopped the engine";
    for (double time : {21.5, 23.5}) {
        const auto &held = t.At(time);
        EXPECT_GT(held.at("r2y"), 0.95) << "hangs level under Tab at " << time;
        EXPECT_GT(held.at("py"), 0.2);
        EXPECT_LT(held.at("py"), 1.3);
    }
    const auto &end = t.rows.back();
    EXPECT_GT(end.at("r2y"), 0.9) << "on its wheels again";
    EXPECT_LT(Speed(end), 0.2);
}

TEST(ScenarioFlightTest, TakeOffInACrossWindSetInTheWeatherMenu)
{
    // Options (the third entry) > Weather, the wind speed stepped from 5 to 10 km/h and its direction from 90 degrees
    // (along the runway) to 0 in steps of 5, back to the top menu, fly.
    std::string script = kFirstStartToFlight.substr(0, kFirstStartToFlight.rfind(TapAt(0.9, kScriptReturn))) +
                         TapAt(1.0, kScriptDown) + TapAt(1.15, kScriptDown) + TapAt(1.3, kScriptReturn) +
                         TapAt(1.6, kScriptDown) +
                         TapAt(1.9, kScriptDown) + TapAt(2.2, kScriptReturn);
    for (int i = 0; i < 5; ++i)
        script += TapAt(2.5 + 0.3 * i, kScriptRight);
    script += TapAt(4.1, kScriptDown) + TapAt(4.3, kScriptDown);
    for (int i = 0; i < 18; ++i)
        script += TapAt(4.5 + 0.15 * i, kScriptLeft);
    script += TapAt(7.5, kScriptEscape) + TapAt(7.8, kScriptEscape) + TapAt(8.1, kScriptEscape) +
              Line(9.0, "key down " + std::to_string(kKeyQ));
    Flown f = Fly(script, 28);
    ASSERT_EQ(f.result.status, 0) << f.result.out << f.result.err;
    ExpectSound(f.trace);
    const TraceTable &t = f.trace;
    const auto &first = t.rows.front();
    const double wind = std::hypot(first.at("wind_x"), first.at("wind_z"));
    EXPECT_NEAR(wind, 10 / 3.6, 0.01);
    EXPECT_GT(std::fabs(first.at("wind_z")), 0.9 * wind) << "across the runway, which runs along x";
    bool airborne = false;
    for (const auto &row : t.rows) {
        if (!airborne) {
            EXPECT_GT(row.at("r2y"), std::cos(45 * kPi / 180)) << "rolled past 45 degrees on the ground at "
                                                               << row.at("time");
        }
        airborne = airborne || row.at("py") > 3.0;
    }
    EXPECT_TRUE(airborne) << "never took off";
    EXPECT_GT(t.rows.back().at("py"), 10.0) << "climbing away";
}

// The shipped demo journal: a take-off, a climb, two turns and a glide down, ending on the wheels.
// The main runway: 200 m along x and 4 m wide across, about the origin (data/Fig/Runway.fig).
constexpr double kRunwayHalfLength = 100.0, kRunwayHalfWidth = 2.0;

TEST(ScenarioFlightTest, TheDemoFlightLandsAndStopsOnTheMainRunway)
{
    ProgramRun run(false);
    ProgramResult r = run.Run({"--demo", "--headless", "--data", VOLANTOR_DATA_DIR, "--trace", "demo.csv"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("playing it anyway"), std::string::npos) << "the demo journal fits these data: " << r.err;
    TraceTable t(run.ReadFile("demo.csv"));
    ExpectSound(t);
    EXPECT_GT(t.Max("py"), 15.0) << "it flew";
    // The demo's last trace row: within the main runway's width and length, stopped, on its
    // wheels. After a change to the flight, scripts/demo records the demo again and says where it
    // stops; data/Demo/Demo.script says how to retune its landing.
    const auto &end = t.rows.back();
    EXPECT_LE(std::fabs(end.at("pz")), kRunwayHalfWidth) << "within the runway's width: z = " << end.at("pz");
    EXPECT_LE(std::fabs(end.at("px")), kRunwayHalfLength) << "between the runway's ends: x = " << end.at("px");
    EXPECT_LT(Speed(end), 0.5) << "stopped";
    EXPECT_GT(end.at("r2y"), 0.9) << "on its wheels";
    EXPECT_LT(end.at("py"), 0.5);
}

} // namespace
