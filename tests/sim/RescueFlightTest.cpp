// The rescue (V held) flown through the program's own frames, headless: each model put in an
// unusual attitude 40 m up, then V held. Within 3 s the wings are level and the model climbs,
// never below 5 m; after 12 s it climbs at about 1.3 x its stall speed with full throttle (the
// glider, without thrust, glides at that speed, sinking less than 1 m/s).

#include "support/PilotedFlight.h"

#include "sim/FlightSchool.h"
#include "sim/Rescue.h"

#include <cstdio>
#include <string>

namespace {

struct Upset {
    const char *name;
    float fPitch, fBank; // degrees: the nose above the horizon, the right wing down
    float fSpeed;        // m/s along the nose
};

const Upset kUpsets[] = {
    {"inverted", 0.0f, 180.0f, 15.0f},     {"vertical up", 88.0f, 0.0f, 25.0f},
    {"vertical down", -88.0f, 0.0f, 25.0f}, {"spiral dive", -40.0f, 65.0f, 25.0f},
    {"stall", 35.0f, 0.0f, 5.0f},           {"knife edge", 0.0f, 90.0f, 20.0f},
    {"inverted dive", -45.0f, 170.0f, 22.0f},
};
const char *const kModels[] = {"", "glider", "sport"};

class RescueFlightTest : public PilotedFlightTest, public ::testing::WithParamInterface<const char *> {
protected:
    void TearDown() override
    {
        PilotedFlightTest::TearDown();
        plat::Opt().model.clear();
    }

    // The model in the upset, 40 m up over the field, flying towards -x, turning not at all.
    void PutIn(const Upset &u)
    {
        const float t = u.fPitch * kDeg, f = u.fBank * kDeg;
        const Vector vNose(-std::cos(t), std::sin(t), 0.0f);
        const Vector vUp0(std::sin(t), std::cos(t), 0.0f), vRight0(0.0f, 0.0f, -1.0f);
        const Vector vRight = vRight0 * std::cos(f) - vUp0 * std::sin(f);
        const Vector vUp = vUp0 * std::cos(f) + vRight0 * std::sin(f);
        Aircraft &a = Model();
        a.m_mSys.v1 = vRight;
        a.m_mSys.v2 = vUp;
        a.m_mSys.v3 = -vNose;
        a.m_vPos = Vector(0.0f, 40.0f, 0.0f);
        a.m_vVel = vNose * u.fSpeed;
        a.m_vVelAng = 0.0f;
        main->m_pSchool->BeginFlight(a, nullptr, 0);
        main->BeginAids(nullptr);
    }
};

TEST_P(RescueFlightTest, EveryUpsetRecoversToAClimbAtTheRescueSpeed)
{
    plat::Opt().model = GetParam();
    StartFlight();
    FlyingStart(40.0f);
    const float fStall = Model().StallSpeed();
    const bool bThrust = Model().m_fThrustMax > 0.0f;
    ASSERT_GT(fStall, 3.0f);
    for (const Upset &u : kUpsets) {
        SCOPED_TRACE(std::string(GetParam()[0] ? GetParam() : "trainer") + ", " + u.name);
        PutIn(u);
        KeyDown(kKeyV);
        float fLowest = Height();
        bool bLevelAndClimbing = false;
        double fSpeed = 0.0, fClimb = 0.0, fBank = 0.0;
        const double fStart = time;
        Fly(14.0f, [&] {
            const double t = time - fStart;
            fLowest = std::min(fLowest, Height());
            if (t >= 2.9 && t < 3.0)
                bLevelAndClimbing = std::fabs(Bank()) < 10.0f && (Model().m_vVel.y > 0.0f || !bThrust);
            if (t >= 12.0) {
                fSpeed = std::max(fSpeed, static_cast<double>(std::fabs(Airspeed() - Rescue::kSpeedFactor * fStall)));
                fClimb = std::min(fClimb == 0.0 ? 99.0 : fClimb, static_cast<double>(Model().m_vVel.y));
                fBank = std::max(fBank, static_cast<double>(std::fabs(Bank())));
            }
            return true;
        });
        KeyDown(kKeyV, false);
        Frame();
        std::printf("%-8s %-14s lowest %5.1f m, 3 s %s, after 12 s: speed off %.2f m/s (target %.1f), climb %.2f, bank %.1f\n",
                    GetParam()[0] ? GetParam() : "trainer", u.name, fLowest, bLevelAndClimbing ? "level+climb" : "NOT",
                    fSpeed, Rescue::kSpeedFactor * fStall, fClimb, fBank);
        EXPECT_GT(fLowest, 5.0f);
        EXPECT_TRUE(bLevelAndClimbing);
        EXPECT_LT(fSpeed, 0.15 * Rescue::kSpeedFactor * fStall);
        EXPECT_GT(fClimb, bThrust ? 0.0 : -1.0);
        EXPECT_LT(fBank, 10.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, RescueFlightTest, ::testing::ValuesIn(kModels));

} // namespace
