// The assist flown through the program's own frames, headless, with the trainer on a four-axis
// joystick: the rudder assist coordinates a turn flown with the aileron alone, the height assist
// holds the height hands off, the throttle assist holds the speed through a climb and a descent.
// Each is flown without its assist too, where the fault it mends shows.

#include "support/PilotedFlight.h"

#include "sim/Assist.h"
#include "sim/FlightSchool.h"

#include <algorithm>
#include <cmath>

namespace {

class AssistFlightTest : public PilotedFlightTest {
protected:
    // The flight started with these assists, as the Training menu leaves them for "Fly" (the
    // program started at the first).
    void StartWith(int nAssists)
    {
        if (!main)
            StartFlight();
        main->m_nAssists = nAssists;
        main->m_pSchool->BeginFlight(Model(), nullptr, 0);
        main->BeginAids(nullptr);
    }
    // The side slip, degrees: the air meeting the model from the side.
    float Slip()
    {
        const Vector &v = Model().m_vAirVelCM;
        return std::atan2(v | Model().m_mSys.v1, -(v | Model().m_mSys.v3)) / kDeg;
    }
    // The largest side slip of a 45 degree banked turn held for 20 s with the aileron (and the
    // elevator holding the height), the rudder stick centred, measured after it settles.
    float TurnSlip()
    {
        FlyingStart(60.0f);
        float fWorst = 0.0f;
        const double fStart = time;
        Fly(25.0f, [&] {
            const float fRollRate = (Model().m_vVelAng | Model().m_mSys.v3) / kDeg;
            const float fAileron = Clamp(0.03f * (45.0f - Bank()) - 0.002f * fRollRate, -1.0f, 1.0f);
            const float fElevator = Clamp(0.08f * Model().m_vVel.y + 0.02f * (Height() - 60.0f), -1.0f, 1.0f);
            Stick(fAileron, fElevator, 0.0f, 0.7f);
            if (time - fStart > 5.0) {
                EXPECT_NEAR(Bank(), 45.0f, 8.0f);
                fWorst = std::max(fWorst, std::fabs(Slip()));
            }
            return true;
        });
        return fWorst;
    }
};

TEST_F(AssistFlightTest, TheRudderAssistCoordinatesATurnFlownWithTheAileronAlone)
{
    StartWith(0);
    const float fAlone = TurnSlip();
    StartWith(Assist::RUDDER);
    const float fAssisted = TurnSlip();
    std::printf("side slip in a 45 degree turn: %.2f deg alone, %.2f deg with the rudder assist\n", fAlone, fAssisted);
    EXPECT_LT(fAssisted, 3.0f);
    EXPECT_LT(fAssisted, 0.75f * fAlone) << "the assist's rudder takes the slip out";
    EXPECT_EQ(stick.fRudder, 0.0f);
}

TEST_F(AssistFlightTest, TheHeightAssistHoldsTheHeightHandsOff)
{
    for (const int nAssists : {0, static_cast<int>(Assist::HEIGHT)}) {
        StartWith(nAssists);
        FlyingStart(30.0f);
        Stick(0.0f, 0.0f, 0.0f, 0.6f);
        float fLow = Height(), fHigh = Height();
        Fly(60.0f, [&] {
            fLow = std::min(fLow, Height());
            fHigh = std::max(fHigh, Height());
            return true;
        });
        std::printf("60 s hands off from 30 m%s: %.1f ... %.1f m\n", nAssists ? " with the height assist" : "", fLow,
                    fHigh);
        if (nAssists) {
            EXPECT_GT(fLow, 27.0f);
            EXPECT_LT(fHigh, 33.0f);
        } else {
            EXPECT_GT(fHigh - fLow, 6.0f) << "the model holds its height by itself: the test shows nothing";
        }
    }
}

TEST_F(AssistFlightTest, TheThrottleAssistHoldsTheSpeedThroughAClimbAndADescent)
{
    for (const int nAssists : {static_cast<int>(Assist::THROTTLE), 0}) {
        StartWith(nAssists);
        // Started on the ground: the speed held is the assist's own.
        if (nAssists) {
            EXPECT_EQ(main->m_assist.SpeedHeld(), Assist::kStartSpeed);
        }
        FlyingStart(50.0f);
        Stick(0.0f, 0.0f, 0.0f, nAssists ? 0.0f : 0.45f);
        // Settled level, then 10 m up and 10 m down again at 1 m/s, then level.
        float fTarget = 50.0f, fOff = 0.0f;
        const double fStart = time;
        Fly(50.0f, [&] {
            const double t = time - fStart;
            fTarget = t < 15.0 ? 50.0f : t < 25.0 ? 50.0f + static_cast<float>(t - 15.0) : t < 35.0 ? 60.0f - static_cast<float>(t - 25.0) : 50.0f;
            const float fWantedClimb = t >= 15.0 && t < 25.0 ? 1.0f : t >= 25.0 && t < 35.0 ? -1.0f : 0.0f;
            const float fElevator =
                Clamp(0.08f * (Model().m_vVel.y - fWantedClimb) + 0.02f * (Height() - fTarget), -1.0f, 1.0f);
            Stick(0.0f, fElevator, 0.0f, stick.fThrottle);
            if (t > 10.0)
                fOff = std::max(fOff, std::fabs(Airspeed() - Assist::kStartSpeed));
            return true;
        });
        std::printf("speed off 14 m/s through a climb and a descent of 10 m%s: at most %.2f m/s\n",
                    nAssists ? " with the throttle assist" : "", fOff);
        if (nAssists)
            EXPECT_LT(fOff, 1.0f);
        else
            EXPECT_GT(fOff, 1.0f) << "the speed holds by itself: the test shows nothing";
    }
}

} // namespace
