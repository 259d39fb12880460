// The glider and the sport model flown as an instructor flies them, through the program itself,
// headless (FlightManoeuvres): each manoeuvre from a scripted start, their figures checked against
// what a real 2 m thermal glider and a real 1.2 m aerobatic sport model do, and printed, so that
// `volantor_tests --gtest_filter='*FlightTarget*'` measures a retune of either model (the README's
// tables beside the trainer's).
#include "physics/FlightManoeuvres.h"
#include "support/ProgramRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr float kG = 9.81f;

class ModelFlightTarget : public FlightManoeuvres {
protected:
    // The model's energy: of its height, its speed and its rotation, J.
    double Energy()
    {
        const Aircraft &a = Model();
        const Vector w = a.m_vVelAng * a.m_mSysInv; // in the model's own axes
        return a.m_fMass * (kG * a.m_vPos.y + 0.5 * a.m_vVel.SquareMagnitude()) +
               0.5 * (a.m_vI.x * w.x * w.x + a.m_vI.y * w.y * w.y + a.m_vI.z * w.z * w.z);
    }
    // The sideslip, degrees: the air from the right positive.
    float Slip()
    {
        const Vector v = (Model().m_vVel - TheWeather().AirAt(Model().m_vPos)) * Model().m_mSysInv;
        return std::asin(Clamp(v.x / std::max(v.Magnitude(), 0.1f), -1.0f, 1.0f)) / kDeg;
    }
    float RollRateDeg() { return (Model().m_vVelAng | Model().m_mSys.v3) / kDeg; }
    // The rudder that holds a bank through the dihedral (a model without ailerons): gently, as
    // the yaw rolls the model only after a moment, and the more the longer the bank is short.
    float RudderFor(float fBank)
    {
        const float fError = fBank - Bank();
        fBankShort = Clamp(fBankShort + fError * RealTimeSync::dt, -200.0f, 200.0f);
        return Clamp(0.008f * fError + 0.003f * fBankShort - 0.004f * RollRateDeg(), -1.0f, 1.0f);
    }
    float fBankShort = 0.0f; // degree seconds
    // The rudder against the sideslip (a turn flown with the ailerons).
    float RudderAgainstSlip() { return Clamp(0.01f * Slip(), -1.0f, 1.0f); }
    bool WithAilerons() { return Model().m_WingList.p[0]->m_fControlSurfaceMaxDeflectionAngle > 0.0f; }

    // A steady turn at a bank, held for 15 s and measured over the next 10: its rate against the
    // rate of a level turn at that bank and speed, g tan(bank) / V. A glider holds its bank with the
    // rudder, the elevator held; a model with ailerons banks with them, holds its height with the
    // elevator and the slip at naught with the rudder.
    Figures Turn(float fBank, float fThrottle)
    {
        FlyingStart(200.0f);
        fBankShort = 0.0f;
        const bool bAilerons = WithAilerons();
        const float fHeight = Height();
        auto Pilot = [&] {
            if (bAilerons)
                Stick(AileronFor(fBank), ElevatorFor(fHeight, -0.1f), RudderAgainstSlip(), fThrottle);
            else
                Stick(0.0f, -0.1f, RudderFor(fBank), fThrottle); // the elevator held a little back
            return Watch();
        };
        Fly(15.0f, Pilot);
        Turning turning;
        turning.Start(Heading());
        double fBankSum = 0.0, fSpeedSum = 0.0, fSlip = 0.0;
        int n = 0;
        Fly(10.0f, [&] {
            turning.Next(Heading());
            fBankSum += Bank();
            fSpeedSum += Airspeed();
            fSlip = std::max(fSlip, static_cast<double>(std::fabs(Slip())));
            ++n;
            return Pilot();
        });
        const double fMeanBank = fBankSum / n, fSpeed = fSpeedSum / n;
        const double fRate = std::fabs(turning.fTurned) / 10.0;
        const double fLevel = kG * std::tan(std::fabs(fMeanBank) * kDeg) / fSpeed / kDeg;
        char strName[32];
        std::snprintf(strName, sizeof strName, "turn at %.0f deg", fBank);
        const std::string s = strName;
        return {{s + ": bank", fMeanBank},
                {s + ": speed", fSpeed},
                {s + ": rate", fRate},
                {s + ": rate / (g tan(bank) / V)", fRate / fLevel},
                {s + ": largest slip", fSlip}};
    }

    // Throttle closed, the stick let go, from the start or F8 (150 m up), until it comes within 3 m of
    // the ground: the largest rise of its energy from one frame to the next, J, and the energy lost
    // over the glide.
    Figures EnergyHandsOff(bool bF8)
    {
        if (bF8)
            FlyingStart(150.0f);
        Stick(0.0f, 0.0f, 0.0f, 0.0f);
        double fLast = Energy(), fFirst = fLast, fRise = -1e9;
        int n = 0;
        Fly(120.0f, [&] {
            const double e = Energy();
            fRise = std::max(fRise, e - fLast);
            fLast = e;
            ++n;
            return Height() > 3.0f && Watch();
        });
        return {{"energy: largest rise in a step", fRise}, {"energy: lost", fFirst - fLast}, {"energy: seconds", n * RealTimeSync::dt}};
    }

    // A glide with the elevator held, settled for 25 s and measured over 15 s by its energy: a
    // glider's lightly damped phugoid trades height for speed and back, so the glide is the fall of
    // its height plus v^2 / 2g over the distance flown. Its mean airspeed, sink and ratio.
    Glide EnergyGlide(float fStick)
    {
        FlyingStart(300.0f);
        Stick(0.0f, fStick, 0.0f, 0.0f);
        Hold(25.0f);
        auto EnergyHeight = [&] { return Height() + Model().m_vVel.SquareMagnitude() / (2.0f * kG); };
        const Vector a = Model().m_vPos;
        const float fFrom = EnergyHeight();
        double fSpeed = 0.0;
        int n = 0;
        Fly(15.0f, [&] {
            fSpeed += Airspeed();
            ++n;
            return Watch();
        });
        Vector d = Model().m_vPos - a;
        d.y = 0.0f;
        const float fDrop = fFrom - EnergyHeight();
        return {static_cast<float>(fSpeed / n), fDrop / 15.0f, d.Magnitude() / fDrop, 0.0f};
    }

    // The glide polar, the elevator held at settings from fast to slow: the best glide ratio with
    // its speed, and the least sink.
    Figures GlidePolar()
    {
        Figures f;
        float fBest = 0.0f, fBestSpeed = 0.0f, fLeast = 99.0f, fPrevSpeed = 99.0f;
        for (float e = 0.3f; e >= -1.0f; e -= 0.1f) {
            const Glide g = EnergyGlide(e);
            std::printf("    stick %5.2f: %5.2f m/s, sink %4.2f m/s, ratio %5.2f\n", e, g.fSpeed, g.fSink, g.fRatio);
            if (g.fRatio < 2.0f || g.fSpeed > fPrevSpeed + 0.2f)
                break; // no steady glide so slow
            if (g.fRatio > fBest) {
                fBest = g.fRatio;
                fBestSpeed = g.fSpeed;
            }
            fLeast = std::min(fLeast, g.fSink);
            fPrevSpeed = g.fSpeed;
        }
        f["best glide ratio"] = fBest;
        f["best glide speed"] = fBestSpeed;
        f["least sink"] = fLeast;
        return f;
    }
};

// ---------------------------------------------------------------------------------------------
// The glider.

class GliderFlightTarget : public ModelFlightTarget {
protected:
    void SetUp() override { StartModel("glider"); }
};

TEST_F(GliderFlightTarget, GlidePolar)
{
    Check(GlidePolar(), {{"best glide ratio", 14, 20}, {"best glide speed", 8, 11}, {"least sink", 0.35, 0.6}});
}

TEST_F(GliderFlightTarget, LaunchedItFliesAwayHandsOff)
{
    // From its start, 30 m up into the wind: 20 s hands off in the air, never put back.
    float fLowest = Height();
    Fly(20.0f, [&] {
        fLowest = std::min(fLowest, Height());
        return Watch();
    });
    Check({{"launch: lowest in 20 s", fLowest}, {"launch: speed after 20 s", Airspeed()}},
          {{"launch: lowest in 20 s", 10, 30}, {"launch: speed after 20 s", 6, 15}});
    EXPECT_FALSE(Model().m_bLeftWorldSaid) << "put back";
}
TEST_F(GliderFlightTarget, CirclingInAThermalsCoreAt30DegreesOfBankItClimbs)
{
    // A thermal of 1.5 m/s in its core and 60 m radius, put on the circles the pilot flies with the
    // rudder at 30 degrees of bank, the elevator held a little back.
    Air air;
    air.nThermals = Thermals::FEW;
    TearDown(); // started again in this air
    StartModel("glider", air);
    Thermals &thermals = TheWeather().m_thermals;
    ASSERT_TRUE(thermals.PlaceOnly({Vector(5000.0f, 0.0f, 5000.0f), 1.5f, 60.0f, 60.0f, 1000.0f}));
    FlyingStart(150.0f);
    auto Circle = [&](float fSeconds, Vector *pvCentre) {
        const float fFrom = Height();
        Vector vSum;
        int n = 0;
        Fly(fSeconds, [&] {
            Stick(0.0f, -0.1f, RudderFor(30.0f), 0.0f);
            vSum = vSum + Model().m_vPos;
            ++n;
            return Watch();
        });
        if (pvCentre)
            *pvCentre = vSum * (1.0f / n);
        return Height() - fFrom;
    };
    Vector vCentre;
    Circle(20.0f, &vCentre); // into the turn
    Circle(10.0f, &vCentre);
    ASSERT_TRUE(thermals.PlaceOnly({Vector(vCentre.x, 0.0f, vCentre.z), 1.5f, 60.0f, 60.0f, 1000.0f}));
    const float fClimbed = Circle(30.0f, nullptr);
    Check({{"thermal: height gained circling 30 s", fClimbed}}, {{"thermal: height gained circling 30 s", 3, 60}});
}

TEST_F(GliderFlightTarget, StallIsGentleTheNoseDropsAndItDoesNotSpin)
{
    // From a glide, the stick brought fully back over 6 s and held 10 s with the rudder neutral.
    FlyingStart(200.0f);
    Stick(0.0f, 0.0f, 0.0f, 0.0f);
    Hold(15.0f);
    float fLowest = 99.0f, fHighestPitch = -90.0f, fDrop = 0.0f, fTurn = 0.0f, fBank = 0.0f;
    const double fStart = time;
    Fly(16.0f, [&] {
        Stick(0.0f, -std::min(1.0f, static_cast<float>(time - fStart) / 6.0f), 0.0f, 0.0f);
        fLowest = std::min(fLowest, Airspeed());
        const float p = Pitch();
        fHighestPitch = std::max(fHighestPitch, p);
        if (stick.fElevator == -1.0f) {
            fDrop = std::max(fDrop, fHighestPitch - p);
            fTurn = std::max(fTurn, std::fabs(Model().m_vVelAng.Magnitude() / kDeg));
            fBank = std::max(fBank, std::fabs(Bank()));
        }
        return Watch();
    });
    Check({{"stall: lowest speed", fLowest},
           {"stall: stall speed", Model().StallSpeed()},
           {"stall: nose drop", fDrop},
           {"stall: fastest rotation held", fTurn},
           {"stall: most bank held", fBank}},
          {{"stall: nose drop", 5, 60}, {"stall: fastest rotation held", 0, 60}, {"stall: most bank held", 0, 30}});
}

TEST_F(GliderFlightTarget, SteadyTurnsAt30And45DegreesTurnAtGTanBankOverV)
{
    for (float fBank : {30.0f, 45.0f}) {
        const std::string s = fBank == 30.0f ? "turn at 30 deg" : "turn at 45 deg";
        Check(Turn(fBank, 0.0f), {{(s + ": rate / (g tan(bank) / V)").c_str(), 0.97, 1.03}});
    }
}

TEST_F(GliderFlightTarget, HandsOffFromItsLaunchItsEnergyNeverRises)
{
    Check(EnergyHandsOff(false), {{"energy: largest rise in a step", -1e9, 0.0}, {"energy: seconds", 30, 120}});
}

// ---------------------------------------------------------------------------------------------
// The sport model.

class SportFlightTarget : public ModelFlightTarget {
protected:
    void SetUp() override { StartModel("sport"); }

    // The elevator (stick, forward positive) that holds the height at a throttle, upright or on
    // its back, the ailerons holding the wings level either way: the mean of what the pilot's hand
    // holds over 10 s once the flight has settled for 30 s. On its back, forward stick climbs.
    float LevelElevator(float fThrottle, bool bInverted)
    {
        FlyingStart(150.0f);
        const float fBank = bInverted ? 180.0f : 0.0f, fSign = bInverted ? -1.0f : 1.0f;
        float fHeld = 0.0f; // the hand's trim, found as it flies
        auto Pilot = [&] {
            const float fError = std::remainder(fBank - Bank(), 360.0f);
            const float fClimb = Model().m_vVel.y + 0.1f * (Height() - 150.0f);
            fHeld = Clamp(fHeld + fSign * 0.01f * fClimb * RealTimeSync::dt, -1.0f, 1.0f);
            Stick(Clamp(0.03f * fError - 0.002f * RollRateDeg(), -1.0f, 1.0f),
                  Clamp(fHeld + fSign * 0.01f * fClimb, -1.0f, 1.0f), 0.0f, fThrottle);
            return Watch();
        };
        Fly(30.0f, Pilot);
        double fSum = 0.0;
        int n = 0;
        Fly(10.0f, [&] {
            fSum += stick.fElevator;
            ++n;
            return Pilot();
        });
        return static_cast<float>(fSum / n);
    }
};

TEST_F(SportFlightTarget, FullAileronAtCruiseRollsAt250To450DegreesASecond)
{
    Check(FullAileron(), {{"roll rate", 250, 450}});
}

TEST_F(SportFlightTarget, InvertedLevelFlightNeedsAboutAsMuchDownAsUprightNeedsUp)
{
    const float fMax = Model().m_WingList.p[2]->m_fControlSurfaceMaxDeflectionAngleDeg;
    // The elevator's deflection, trailing edge down positive (forward stick).
    const float fUpright = LevelElevator(0.6f, false) * fMax;
    TearDown();
    StartModel("sport");
    const float fInverted = LevelElevator(0.6f, true) * fMax;
    Check({{"upright level: elevator deflection", fUpright},
           {"inverted level: elevator deflection", fInverted},
           {"inverted down less upright up", fInverted + fUpright}},
          {{"inverted level: elevator deflection", 0, 45}, {"inverted down less upright up", -5, 5}});
}

TEST_F(SportFlightTarget, VerticalClimbAtFullThrottleOf20MetresOrMore)
{
    // Level at full throttle, then pulled up into the vertical and held there with the elevator:
    // the height it gains from there until its speed falls to the stall speed.
    FlyingStart(100.0f);
    Fly(20.0f, [&] {
        Stick(AileronFor(0.0f), ElevatorFor(100.0f), 0.0f, 1.0f);
        return Watch();
    });
    // The nose's angle above the way it flew, in the vertical plane: 90 straight up, more past it.
    const Vector vAhead(-Model().m_mSys.v3.x, 0.0f, -Model().m_mSys.v3.z);
    auto NoseUp = [&] {
        const Vector n = -Model().m_mSys.v3;
        return std::atan2(n.y, (n | vAhead) / vAhead.Magnitude()) / kDeg;
    };
    Fly(5.0f, [&] {
        Stick(0.0f, -0.6f, 0.0f, 1.0f);
        return NoseUp() < 85.0f && Watch();
    });
    const float fVs = Model().StallSpeed(), fFrom = Height(), fEntry = Airspeed();
    Fly(15.0f, [&] {
        Stick(0.0f, Clamp(0.05f * (NoseUp() - 90.0f), -1.0f, 1.0f), 0.0f, 1.0f);
        return Airspeed() > fVs && Watch();
    });
    Check({{"vertical: entry speed", fEntry}, {"vertical: stall speed", fVs}, {"vertical: height gained", Height() - fFrom}},
          {{"vertical: height gained", 20, 1000}});
}

TEST_F(SportFlightTarget, TopSpeedLevel)
{
    Check(FullThrottle(), {{"full throttle speed", 28, 40}});
}

TEST_F(SportFlightTarget, SpinWithFullUpAndRudderRecoversWithinTwoTurnsEitherWay)
{
    for (float fSide : {1.0f, -1.0f}) {
        std::printf(" spin to the %s\n", fSide > 0 ? "right" : "left");
        if (fSide < 0) {
            TearDown();
            StartModel("sport");
        }
        Check(Spin(fSide, false), {{"spin rotation", 180, 1000}, {"spin turns to recover", 0, 2}});
    }
}

TEST_F(SportFlightTarget, TakesOffHandsOffAndFliesAway)
{
    Figures f = TakeOff(false);
    float fHighest = 0.0f;
    Fly(20.0f, [&] {
        fHighest = std::max(fHighest, Height());
        return Watch();
    });
    f["highest after the climb-out"] = fHighest;
    Check(f, {{"lift-off time", 1, 10}, {"highest after the climb-out", 20, 2000}});
    EXPECT_FALSE(Model().m_bLeftWorldSaid) << "put back";
}

TEST_F(SportFlightTarget, SteadyTurnsAt30And45DegreesTurnAtGTanBankOverV)
{
    for (float fBank : {30.0f, 45.0f}) {
        const std::string s = fBank == 30.0f ? "turn at 30 deg" : "turn at 45 deg";
        Check(Turn(fBank, 0.5f), {{(s + ": rate / (g tan(bank) / V)").c_str(), 0.97, 1.03}});
    }
}

TEST_F(SportFlightTarget, HandsOffFromF8ThrottleClosedItsEnergyNeverRises)
{
    Check(EnergyHandsOff(true), {{"energy: largest rise in a step", -1e9, 0.0}, {"energy: seconds", 5, 120}});
}

} // namespace
