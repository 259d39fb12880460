// The trainer flown as an instructor flies it, through the program itself, headless: each
// manoeuvre from a scripted start, the pilot's stick and keys as the events of each frame (a pilot
// who holds the wings level or the heading reacts to what the model does), and its figures checked
// against what a real 1 m, 1.5 kg high-wing trainer does. The figures are printed, so that
// `volantor_tests --gtest_filter='FlightTarget*'` measures a retune of the model; with
// FLIGHT_TRACE=N in the environment every N-th frame of the manoeuvres is printed too.
#include "physics/FlightManoeuvres.h"
#include "support/ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class FlightTargetTest : public FlightManoeuvres {};

TEST_F(FlightTargetTest, TakeOffClimbAndPhugoid)
{
    StartFlight();
    Figures f = TakeOff(false);
    Check(f, {{"ground roll", 15, 35}, {"lift-off time", 3, 6}, {"climb", 2, 5}});
    EXPECT_LE(f["phugoid swing after three periods"], 0.5 * f["phugoid first swing"]);
}

TEST_F(FlightTargetTest, LevelFlightAtHalfAndFullThrottle)
{
    StartFlight();
    Check(Cruise(0.5f, "half throttle"), {{"speed at half throttle", 12, 20}});
    Check(FullThrottle(), {{"full throttle speed", 20, 25}});
}

TEST_F(FlightTargetTest, GlidePolar)
{
    StartFlight();
    Check(Polar(), {{"glide best ratio", 7, 9}, {"glide least sink", 1.0, 1.4}});
}

TEST_F(FlightTargetTest, GlideAndStall)
{
    StartFlight();
    Figures f = Stall();
    Check(f, {{"glide speed", 10, 15},
              {"glide ratio", 7, 9},
              {"stall lowest speed", 8, 10.5},
              {"stall nose drop", 10, 180},
              {"stall recovery time", 0, 3},
              {"stall height lost", 0, 15}});
    EXPECT_LT(f["glide ratio at 1.1 stall speed"], f["glide ratio"]);
    EXPECT_LT(f["glide speed slowest / stall speed"], 1.15);
}

TEST_F(FlightTargetTest, SuddenFullUpDoesNotLockIntoADeepStall)
{
    StartFlight();
    Check(SuddenFullUp(), {{"deep stall time", 0, 2}});
}

TEST_F(FlightTargetTest, StallInATurnDropsTheInnerWingMildly)
{
    StartFlight();
    Figures f = TurningStall();
    Check(f, {{"turning stall inner wing alpha", kWingStall, 90},
              {"turning stall wing drop", 15, 90},
              {"turning stall highest bank", 30, 90}, // mildly: it does not roll over
              {"turning stall height lost", 0, 20}});
}

TEST_F(FlightTargetTest, SpinAndRecoveryEitherWay)
{
    for (float fSide : {1.0f, -1.0f}) {
        std::printf(" spin to the %s\n", fSide > 0 ? "right" : "left");
        StartFlight();
        Check(Spin(fSide), {{"spin Omega b / 2V", 0.25, 0.55}, {"spin turns to recover", 0, 2}});
        TearDown();
    }
}

TEST_F(FlightTargetTest, LetGoInABankAt40And70PercentPower)
{
    StartFlight();
    for (float fPower : {0.4f, 0.7f}) {
        std::printf(" power %.0f %%\n", fPower * 100.0f);
        Check(LetGoInABank(fPower), {{"bank start", 13, 17}, {"bank after 30 s", 0, 30}});
    }
}

TEST_F(FlightTargetTest, FullAileronRollRate)
{
    StartFlight();
    Check(FullAileron(), {{"roll rate", 90, 200}});
}

TEST_F(FlightTargetTest, CrossWindTakeOffFromEitherSide)
{
    // 10 and 15 km/h straight across the runway (which runs along x), from either side: hands off
    // it stays on its wheels; with the rudder steering on the runway's heading (the tail wheel
    // steers with it) and the ailerons holding the wings level, it keeps the heading.
    struct Case {
        float fKmh, fDirection, fHeading;
    } cases[] = {{10, 0, 10}, {10, 180, 10}, {15, 0, 15}, {15, 180, 15}};
    for (const Case &c : cases) {
        std::printf(" wind %.0f km/h from %.0f degrees\n", c.fKmh, c.fDirection);
        Air air;
        air.fWindKmh = c.fKmh;
        air.fWindDirectionDeg = c.fDirection;
        StartFlight(air);
        Figures f = TakeOff(false);
        Check({{"hands off roll on ground", f["roll on ground"]},
               {"hands off propeller lowest", f["propeller lowest"]}},
              {{"hands off roll on ground", 0, 45}, {"hands off propeller lowest", 0, 10}});
        TearDown();
        StartFlight(air);
        Check(TakeOff(true), {{"heading on the ground", 0, c.fHeading}, {"roll on ground", 0, 45}});
        TearDown();
    }
}

TEST_F(FlightTargetTest, TurbulenceRocksTheModelTheMoreTheStrongerItIs)
{
    // Hands off at half throttle for a minute, 10 km/h of wind: the bank and the airspeed wander
    // the more the stronger the turbulence; in steady air they hold.
    double fLast = -1.0;
    for (int nLevel = Turbulence::OFF; nLevel <= Turbulence::STRONG; ++nLevel) {
        Air air;
        air.fWindKmh = 10.0f;
        air.nTurbulence = nLevel;
        StartFlight(air);
        FlyingStart(150.0f);
        Stick(0.0f, 0.0f, 0.0f, 0.5f);
        Hold(20.0f);
        double fBank = 0.0, fRoll = 0.0;
        int n = 0;
        Fly(40.0f, [&] {
            fBank += Bank() * Bank();
            const float fRate = (Model().m_vVelAng | Model().m_mSys.v3) / kDeg;
            fRoll += fRate * fRate;
            ++n;
            return Watch();
        });
        const double fRms = std::sqrt(fRoll / n);
        std::printf("  %-8s bank %5.1f deg, roll rate %5.1f deg/s (root mean square)\n",
                    Turbulence::ms_strLevelName[nLevel], std::sqrt(fBank / n), fRms);
        if (nLevel == Turbulence::OFF)
            EXPECT_LT(fRms, 0.5);
        else
            EXPECT_GT(fRms, fLast + 0.3) << Turbulence::ms_strLevelName[nLevel];
        fLast = fRms;
        TearDown();
    }
}

TEST_F(FlightTargetTest, CirclingInAThermalsCoreLosesLessHeightThanOutsideIt)
{
    // A thermal of 2.5 m/s and 60 m radius, first far off the circles the pilot flies, then put on
    // their centre; the circles are flown at 30 degrees of bank with the throttle closed.
    Air air;
    air.nThermals = Thermals::FEW;
    StartFlight(air);
    Thermals &thermals = TheWeather().m_thermals;
    const Thermals::Thermal far = {Vector(5000.0f, 0.0f, 5000.0f), 2.5f, 60.0f, 60.0f, 1000.0f};
    ASSERT_TRUE(thermals.PlaceOnly(far));
    FlyingStart(250.0f);
    auto Circle = [&](float fSeconds, Vector *pvCentre) {
        const float fFrom = Height();
        Vector vSum;
        int n = 0;
        Fly(fSeconds, [&] {
            Stick(AileronFor(30.0f), 0.0f, 0.0f, 0.0f);
            vSum = vSum + Model().m_vPos;
            ++n;
            return Watch();
        });
        if (pvCentre)
            *pvCentre = vSum * (1.0f / n);
        return fFrom - Height();
    };
    Circle(15.0f, nullptr); // into the turn
    Vector vCentre;
    const float fOutside = Circle(30.0f, &vCentre);
    Thermals::Thermal core = far;
    core.vCentre = Vector(vCentre.x, 0.0f, vCentre.z);
    ASSERT_TRUE(thermals.PlaceOnly(core));
    const float fInside = Circle(30.0f, nullptr);
    std::printf("  height lost circling 30 s: %.1f m outside the thermal, %.1f m in its core\n", fOutside, fInside);
    EXPECT_GT(fOutside, 20.0f) << "a glide loses height";
    EXPECT_LT(fInside, fOutside - 20.0f);
}

// A landing from F8 hands off with the throttle closed, flown by the program itself at every step
// length from 1/30 to 1/240 s: the bounce (the highest the model rises after its wheels first touch)
// is the same. The trainer's and (--model) the sport model's.
class FlightTargetBounceTest : public testing::TestWithParam<const char *> {};

TEST_P(FlightTargetBounceTest, ALandingFromF8BouncesAlikeAtEveryStep)
{
    std::map<int, double> bounce;
    for (int nRate : {30, 60, 120, 240}) {
        ProgramRun run;
        run.WriteFile("land.script", "0.5 key tap ENTER\n"
                                     "1.0 key tap F8\n");
        std::vector<std::string> args = {"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "land.script", "--dt",
                                         std::to_string(1.0 / nRate), "--trace", "trace.csv", "--seconds", "60"};
        if (*GetParam())
            args.insert(args.end(), {"--model", GetParam()});
        ProgramResult r = run.Run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        TraceTable t(run.ReadFile("trace.csv"));
        double fTouch = -1.0, fHighest = 0.0;
        for (const auto &row : t.rows) {
            if (row.at("time") < 1.5)
                continue;
            if (fTouch < 0.0 && row.at("py") < 0.3)
                fTouch = row.at("time");
            if (fTouch >= 0.0)
                fHighest = std::max(fHighest, row.at("py"));
        }
        ASSERT_GE(fTouch, 0.0) << nRate << " steps a second: it never touched down";
        bounce[nRate] = fHighest;
        std::printf("  bounce at %3d steps a second %8.2f m\n", nRate, fHighest);
    }
    for (int nRate : {30, 120, 240})
        EXPECT_NEAR(bounce[nRate], bounce[60], 0.1 * bounce[60]) << nRate << " steps a second";
}

INSTANTIATE_TEST_SUITE_P(Model, FlightTargetBounceTest, testing::Values("", "sport"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(*info.param ? info.param : "trainer");
                         });

} // namespace
