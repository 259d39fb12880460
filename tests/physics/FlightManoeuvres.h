#pragma once
// The manoeuvres a flight instructor flies to judge a model, through the program itself, headless
// (PilotedFlightTest): each from a scripted start, the pilot's stick and keys as the events of each
// frame (a pilot who holds the wings level or the heading reacts to what the model does), each
// giving its figures by name. Check prints them and holds them against their bounds; with
// FLIGHT_TRACE=N in the environment every N-th frame of the manoeuvres is printed too.
#include "physics/Wing.h"
#include "support/FlightTrace.h"
#include "support/PilotedFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using Figures = std::map<std::string, double>;

class FlightManoeuvres : public PilotedFlightTest {
protected:
    // Starts the program with a model of the data (--model's name, "" for the trainer) and a
    // flight of it in this air.
    void StartModel(const char *strModel, const Air &air = Air())
    {
        plat::Opt().model = strModel;
        StartFlight(air);
    }
    void TearDown() override
    {
        PilotedFlightTest::TearDown();
        plat::Opt().model.clear();
    }

    // The angle of attack at which the wing's table stalls (Aerofoil\Wing.dat: its lift falls past
    // the plateau that ends here).
    static constexpr float kWingStall = 21.1f;

    // One frame with the trace printed when asked for.
    bool Watch()
    {
        static const int nEvery = std::getenv("FLIGHT_TRACE") ? std::atoi(std::getenv("FLIGHT_TRACE")) : 0;
        if (nEvery > 0 && ++nFrame % nEvery == 0)
            std::printf("    t %6.2f h %6.1f v %5.2f vy %5.2f a %5.1f/%5.1f pitch %6.1f bank %6.1f hdg %6.1f "
                        "stick %5.2f %5.2f %5.2f %4.2f\n",
                        time, Height(), Airspeed(), Model().m_vVel.y, AlphaLeft(), AlphaRight(), Pitch(), Bank(),
                        Heading(), stick.fAileron, stick.fElevator, stick.fRudder, stick.fThrottle);
        return true;
    }
    // Flies with the stick held where it is.
    void Hold(float fSeconds) { Fly(fSeconds, [&] { return Watch(); }); }

    // The aileron that holds a bank (degrees, right positive), as a pilot's hand does.
    float AileronFor(float fBank)
    {
        const float fRollRate = (Model().m_vVelAng | Model().m_mSys.v3) / kDeg; // right positive
        return Clamp(0.03f * (fBank - Bank()) - 0.002f * fRollRate, -1.0f, 1.0f);
    }
    // The elevator that holds a height, pushing when the model climbs.
    float ElevatorFor(float fHeight, float fTrim = 0.0f)
    {
        return Clamp(fTrim + 0.08f * Model().m_vVel.y + 0.02f * (Height() - fHeight), -1.0f, 1.0f);
    }

    // The heading, unwrapped: the turns the model has made, in degrees.
    struct Turning {
        double fTurned = 0.0;
        float fLast = 0.0f;
        void Start(float fHeading) { fTurned = 0.0, fLast = fHeading; }
        void Next(float fHeading)
        {
            fTurned += std::remainder(fHeading - fLast, 360.0f);
            fLast = fHeading;
        }
    };

    // A glide with the throttle closed and the stick held, settled for 30 s, measured over 10 s:
    // its speed, sink and glide ratio, and its flight path.
    struct Glide {
        float fSpeed, fSink, fRatio, fPath;
    };
    Glide GlideAt(float fStick)
    {
        FlyingStart(300.0f);
        Stick(0.0f, fStick, 0.0f, 0.0f);
        Hold(30.0f);
        const Vector a = Model().m_vPos;
        double fSpeed = 0.0;
        Fly(10.0f, [&] {
            fSpeed += Airspeed() / 600.0;
            return Watch();
        });
        Vector d = Model().m_vPos - a;
        const float fDrop = -d.y;
        d.y = 0.0f;
        return {static_cast<float>(fSpeed), fDrop / 10.0f, d.Magnitude() / fDrop,
                -std::atan2(fDrop, d.Magnitude()) / kDeg};
    }

    // Take-off from the runway at full throttle: hands off, or with the rudder steering on the
    // runway's heading and the ailerons holding the wings level, the elevator neutral.
    Figures TakeOff(bool bSteer)
    {
        Hold(1.0f); // settled on the wheels
        const Vector vStart = Model().m_vPos;
        Figures f;
        float fLastGround = 0.0f, fRollGround = 0.0f, fHeading = 0.0f, fProp = 1.0f;
        Vector vLift = vStart;
        std::vector<float> vSpeed;
        const double fStart = time;
        float fLastHeading = Heading();
        Fly(90.0f, [&] {
            const float t = static_cast<float>(time - fStart);
            if (OnTheGround()) {
                fLastGround = t;
                vLift = Model().m_vPos;
                fHeading = std::max(fHeading, std::fabs(Heading()));
                fRollGround = std::max(fRollGround, std::fabs(Bank()));
            }
            const Vector vProp = Model().m_vCrashPoint[4] * Model().m_mSys + Model().m_vPos;
            fProp = std::min(fProp, vProp.y);
            if (fLastGround > 0.0f && t > fLastGround)
                vSpeed.push_back(Airspeed());
            if (t - fLastGround > 6.0f && t - fLastGround < 16.0f + 1e-3f)
                f["climb"] += Model().m_vVel.y * RealTimeSync::dt / 10.0f;
            if (bSteer && !OnTheGround() && t - fLastGround > 1.0f)
                return false;
            if (t - fLastGround > 60.0f)
                return false;
            // On the heading, and against its change.
            const float fHeadingNow = Heading(), fTurn = (fHeadingNow - fLastHeading) / RealTimeSync::dt;
            fLastHeading = fHeadingNow;
            const float fRudder = bSteer ? Clamp(-0.08f * fHeadingNow - 0.03f * fTurn, -1.0f, 1.0f) : 0.0f;
            // The ailerons against any bank at once, as a pilot holds them into the wind.
            const float fRollRate = (Model().m_vVelAng | Model().m_mSys.v3) / kDeg;
            const float fAileron = Clamp(-0.1f * Bank() - 0.005f * fRollRate, -1.0f, 1.0f);
            Stick(bSteer ? fAileron : 0.0f, 0.0f, fRudder, 1.0f);
            return Watch();
        });
        Vector d = vLift - vStart;
        d.y = 0.0f;
        f["ground roll"] = d.Magnitude();
        f["lift-off time"] = fLastGround;
        f["roll on ground"] = fRollGround;
        f["heading on the ground"] = fHeading;
        f["propeller lowest"] = fProp;
        // The phugoid after the climb-out: airspeed swings from one extreme to the next.
        std::vector<float> swing;
        std::vector<int> at;
        for (size_t i = 1; i + 1 < vSpeed.size(); ++i)
            if ((vSpeed[i] - vSpeed[i - 1]) * (vSpeed[i + 1] - vSpeed[i]) < 0.0f)
                at.push_back(static_cast<int>(i));
        for (size_t k = 1; k < at.size(); ++k)
            swing.push_back(std::fabs(vSpeed[at[k]] - vSpeed[at[k - 1]]));
        if (!bSteer && swing.size() >= 2) {
            f["phugoid period"] = 2.0 * (at.back() - at.front()) * RealTimeSync::dt / (at.size() - 1);
            f["phugoid first swing"] = swing[0];
            f["phugoid swing after three periods"] = swing.size() > 6 ? swing[6] : 0.0;
        }
        return f;
    }

    // Level flight at a throttle, the elevator held where the height stays: its speed.
    Figures Cruise(float fThrottle, const char *strName)
    {
        Figures f;
        float lo = -0.5f, hi = 0.5f;
        for (int k = 0; k < 8; ++k) {
            FlyingStart(100.0f);
            Stick(0.0f, 0.5f * (lo + hi), 0.0f, fThrottle);
            Hold(30.0f);
            double fClimb = 0.0, fSpeed = 0.0;
            Fly(10.0f, [&] {
                fSpeed += Airspeed() / 600.0;
                fClimb += Model().m_vVel.y / 600.0;
                return Watch();
            });
            (fClimb > 0.0 ? lo : hi) = stick.fElevator;
            f[std::string("speed at ") + strName] = fSpeed;
            f[std::string("climb at ") + strName] = fClimb;
        }
        return f;
    }

    // The glide's polar, the stick held at settings from fast to slow: the best glide ratio and
    // the least sink of the steady glides.
    Figures Polar()
    {
        Figures f;
        float fBest = 0.0f, fLeast = 99.0f, fPrevSpeed = 99.0f;
        for (float e = 0.3f; e >= -0.61f; e -= 0.1f) {
            const Glide g = GlideAt(e);
            std::printf("    stick %5.2f: %5.2f m/s, sink %4.2f m/s, ratio %4.2f\n", e, g.fSpeed, g.fSink, g.fRatio);
            if (g.fRatio < 2.0f || g.fSpeed > fPrevSpeed + 0.2f)
                break; // no steady glide so slow
            fBest = std::max(fBest, g.fRatio);
            fLeast = std::min(fLeast, g.fSink);
            fPrevSpeed = g.fSpeed;
        }
        f["glide best ratio"] = fBest;
        f["glide least sink"] = fLeast;
        return f;
    }

    Figures Stall()
    {
        Figures f;
        const Glide glide = GlideAt(0.0f);
        f["glide speed"] = glide.fSpeed;
        f["glide ratio"] = glide.fRatio;
        float fLowest = 100.0f, fHighestPitch = -90.0f, fDrop = 0.0f;
        const double fStart = time;
        Fly(11.0f, [&] {
            Stick(0.0f, -std::min(1.0f, static_cast<float>(time - fStart) / 6.0f), 0.0f, 0.0f);
            fLowest = std::min(fLowest, Airspeed());
            const float p = Pitch();
            fHighestPitch = std::max(fHighestPitch, p);
            if (stick.fElevator == -1.0f)
                fDrop = std::max(fDrop, fHighestPitch - p);
            return Watch();
        });
        f["stall lowest speed"] = fLowest;
        f["stall nose drop"] = fDrop;
        const float fHeight = Height();
        f["stall recovery time"] = 99.0;
        // Released, the wings levelled with the ailerons: flying again (fast enough, no steeper than
        // the glide, wings level) for half a second.
        int nSince = 0;
        const double fReleased = time;
        Fly(10.0f, [&] {
            Stick(AileronFor(0.0f), 0.0f, 0.0f, 0.0f);
            const bool bFlying =
                Airspeed() >= 1.2f * fLowest && PathAngle() >= glide.fPath && std::fabs(Bank()) < 20.0f;
            nSince = bFlying ? nSince + 1 : 0;
            if (nSince == 30) {
                f["stall recovery time"] = time - fReleased - 29 * RealTimeSync::dt;
                f["stall height lost"] = fHeight - Height();
                return false;
            }
            return Watch();
        });
        // The glide at 1.1 times the stall speed: the stick held back a little more at each try,
        // until the steady glide is that slow; the ratio interpolated between the last two tries.
        float fPrevSpeed = glide.fSpeed, fPrevRatio = glide.fRatio;
        for (float e = -0.05f; e >= -1.0f; e -= 0.05f) {
            const Glide g = GlideAt(e);
            if (g.fRatio < 2.0f || g.fSpeed > fPrevSpeed + 0.2f) {
                // No steady glide so slow (it spins down): the slowest steady one stands for it.
                f["glide ratio at 1.1 stall speed"] = fPrevRatio;
                f["glide speed slowest / stall speed"] = fPrevSpeed / fLowest;
                break;
            }
            if (g.fSpeed <= 1.1f * fLowest) {
                const float t = (fPrevSpeed - 1.1f * fLowest) / (fPrevSpeed - g.fSpeed);
                f["glide ratio at 1.1 stall speed"] = fPrevRatio + t * (g.fRatio - fPrevRatio);
                f["glide speed slowest / stall speed"] = 1.1;
                break;
            }
            fPrevSpeed = g.fSpeed;
            fPrevRatio = g.fRatio;
        }
        return f;
    }

    Figures SuddenFullUp()
    {
        FlyingStart(100.0f);
        Stick(0.0f, 0.0f, 0.0f, 0.5f);
        Hold(10.0f);
        Stick(0.0f, -1.0f, 0.0f, 0.5f);
        float fRun = 0.0f, fLongest = 0.0f, fMaxAlpha = 0.0f;
        Fly(10.0f, [&] {
            const float fAlpha = 0.5f * (AlphaLeft() + AlphaRight());
            fMaxAlpha = std::max(fMaxAlpha, fAlpha);
            fRun = fAlpha > 18.0f && Model().m_vVel.y < 0.0f ? fRun + RealTimeSync::dt : 0.0f;
            fLongest = std::max(fLongest, fRun);
            return Watch();
        });
        return {{"deep stall time", fLongest}, {"full up highest alpha", fMaxAlpha}};
    }

    // Banked to 15 degrees with the ailerons, the stick let go, 30 s.
    Figures LetGoInABank(float fPower)
    {
        FlyingStart(100.0f);
        Stick(0.0f, 0.0f, 0.0f, fPower);
        Hold(20.0f);
        Fly(3.0f, [&] {
            Stick(AileronFor(15.0f), 0.0f, 0.0f, fPower);
            return Watch();
        });
        Stick(0.0f, 0.0f, 0.0f, fPower);
        const float fStart = Bank();
        Hold(30.0f);
        return {{"bank start", fStart}, {"bank after 30 s", std::fabs(Bank())}};
    }

    Figures FullAileron()
    {
        FlyingStart(100.0f);
        Stick(0.0f, 0.0f, 0.0f, 0.5f);
        Hold(10.0f);
        Stick(1.0f, 0.0f, 0.0f, 0.5f);
        float fRate = 0.0f;
        Fly(1.5f, [&] {
            fRate = std::max(fRate, std::fabs(Model().m_vVelAng | Model().m_mSys.v3) / kDeg);
            return Watch();
        });
        return {{"roll rate", fRate}};
    }

    // Level at full throttle, the elevator holding the height: the speed.
    Figures FullThrottle()
    {
        FlyingStart(100.0f);
        Fly(40.0f, [&] {
            Stick(0.0f, ElevatorFor(100.0f), 0.0f, 1.0f);
            return Watch();
        });
        double fSpeed = 0.0, fClimb = 0.0;
        Fly(10.0f, [&] {
            Stick(0.0f, ElevatorFor(100.0f), 0.0f, 1.0f);
            fSpeed += Airspeed() / 600.0;
            fClimb += Model().m_vVel.y / 600.0;
            return Watch();
        });
        return {{"full throttle speed", fSpeed}, {"full throttle climb", fClimb}};
    }

    // Full up, full rudder and (with bAileron) in-spin aileron, power off, held 10 s; let go.
    Figures Spin(float fSide, bool bAileron = true)
    {
        FlyingStart(300.0f);
        Stick(0.0f, 0.0f, 0.0f, 0.0f);
        Hold(5.0f);
        Stick(bAileron ? fSide : 0.0f, -1.0f, fSide, 0.0f);
        Hold(6.0f); // into the spin
        // The steady spin: its rotation, airspeed and sink.
        double fRate = 0.0, fSpeed = 0.0;
        const float fHeight = Height();
        Fly(4.0f, [&] {
            fRate += Model().m_vVelAng.Magnitude() / 240.0;
            fSpeed += Airspeed() / 240.0;
            return Watch();
        });
        Figures f;
        const float fSpan = 2.0f * (Model().m_WingList.p[1]->m_vPos - Model().m_WingList.p[0]->m_vPos).Magnitude();
        f["spin rotation"] = fRate / kDeg;
        f["spin airspeed"] = fSpeed;
        f["spin sink"] = (fHeight - Height()) / 4.0f;
        f["spin Omega b / 2V"] = fRate * fSpan / (2.0 * fSpeed);
        // Let go: it stops turning (under 30 degrees a second) and flies (the nose within 60
        // degrees of the horizon) within so many turns.
        Stick(0.0f, 0.0f, 0.0f, 0.0f);
        Turning turning;
        turning.Start(Heading());
        f["spin turns to recover"] = 99.0;
        int nSince = 0;
        Fly(20.0f, [&] {
            turning.Next(Heading());
            const bool bFlying = Model().m_vVelAng.Magnitude() / kDeg < 30.0f && Pitch() > -60.0f;
            nSince = bFlying ? nSince + 1 : 0;
            if (nSince == 30) {
                f["spin turns to recover"] = std::fabs(turning.fTurned) / 360.0;
                return false;
            }
            return Watch();
        });
        return f;
    }

    // A gliding turn at 30 degrees of bank held with the ailerons, then the stick brought fully
    // back over 6 s with the ailerons neutral. Then the stick is eased and the wings levelled.
    Figures TurningStall()
    {
        FlyingStart(300.0f);
        Fly(15.0f, [&] {
            Stick(AileronFor(30.0f), 0.0f, 0.0f, 0.0f);
            return Watch();
        });
        Figures f;
        float fInner = 0.0f, fBankAtStall = 0.0f, fDrop = 0.0f, fHighestBank = 0.0f, fLowest = 99.0f;
        double fStall = -1.0;
        const double fStart = time;
        Fly(8.0f, [&] {
            const float e = -std::min(1.0f, static_cast<float>(time - fStart) / 6.0f);
            if (fStall < 0.0 && AlphaRight() > kWingStall) {
                fStall = time;
                fBankAtStall = Bank();
            }
            Stick(0.0f, e, 0.0f, 0.0f);
            fInner = std::max(fInner, AlphaRight());
            fLowest = std::min(fLowest, Airspeed());
            fHighestBank = std::max(fHighestBank, Bank());
            if (fStall >= 0.0 && time - fStall < 2.0)
                fDrop = std::max(fDrop, Bank() - fBankAtStall);
            return Watch();
        });
        f["turning stall inner wing alpha"] = fInner;
        f["turning stall bank at the stall"] = fBankAtStall;
        f["turning stall wing drop"] = fDrop;
        f["turning stall highest bank"] = fHighestBank;
        // Eased: flying again (fast enough, no steeper than a dive of 20 degrees, wings within 20
        // degrees of level) for half a second.
        const float fHeight = Height();
        f["turning stall height lost"] = 99.0;
        int nSince = 0;
        Fly(10.0f, [&] {
            Stick(AileronFor(0.0f), 0.0f, 0.0f, 0.0f);
            const bool bFlying = Airspeed() >= 1.2f * fLowest && PathAngle() > -20.0f && std::fabs(Bank()) < 20.0f;
            nSince = bFlying ? nSince + 1 : 0;
            if (nSince == 30) {
                f["turning stall height lost"] = fHeight - Height();
                return false;
            }
            return Watch();
        });
        return f;
    }

    int nFrame = 0;
};

struct Bound {
    const char *strFigure;
    double fLow, fHigh;
};

inline void Check(const Figures &figures, std::initializer_list<Bound> bounds)
{
    for (const auto &[name, value] : figures)
        std::printf("  %-40s %8.2f\n", name.c_str(), value);
    for (const Bound &b : bounds) {
        auto it = figures.find(b.strFigure);
        ASSERT_NE(it, figures.end()) << b.strFigure;
        EXPECT_GE(it->second, b.fLow) << b.strFigure;
        EXPECT_LE(it->second, b.fHigh) << b.strFigure;
    }
}
