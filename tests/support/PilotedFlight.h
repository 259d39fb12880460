#pragma once
// The trainer flown through the program itself, headless, by a pilot at a joystick: the program is
// started as it starts (StartedMainTest) with the four-axis joystick chosen as --controller does,
// the weather set in the menu's values, and each frame of the flight is the program's own
// (Main::HeartBeat). The pilot's stick and keys go in as script events of that frame, so a test
// can fly a manoeuvre that reacts to what the model does, as a pilot does.

#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "input/ControllerOption.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "physics/Aircraft.h"
#include "platform/Backend.h"
#include "record/EventQueue.h"
#include "scene/Weather.h"
#include "support/StartedMain.h"
#include "ui/FSMenu.h"

#include <cmath>
#include <functional>

class PilotedFlightTest : public StartedMainTest {
protected:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDeg = kPi / 180.0f;

    // The air of the flight, as the Weather menu sets it.
    struct Air {
        float fWindKmh = 0.0f;
        float fWindDirectionDeg = 90.0f; // 90: along the runway, towards +x; 0 and 180: across it
        int nTurbulence = Turbulence::OFF;
        int nThermals = Thermals::OFF;
    };

    // Starts the program and a flight in this air, the model parked on the runway and the stick
    // centred with the throttle closed.
    void StartFlight() { StartFlight(Air()); }
    void StartFlight(const Air &air)
    {
        Start("0.0 joystick connect\n");
        // The frame step's clock starts from here, as after the program's start: measured once
        // more, it keeps nothing of an earlier run in this process.
        RealTimeSync::SetTimeOriginNow();
        ASSERT_TRUE(ControllerOption::Apply("joystick-4"));
        FSMenu &menu = *main->m_pFSMenu;
        menu.m_fWindHorizontalSpeedKmh = air.fWindKmh;
        menu.m_fWindHorizontalDirectionDeg = air.fWindDirectionDeg;
        menu.m_fWindVerticalSpeedKmh = 0.0f;
        menu.m_nTurbulence = air.nTurbulence;
        menu.m_nThermals = air.nThermals;
        // What "Fly" does before the flight's first frame.
        main->m_pInput->m_pKeyboard->EmptyBuffer();
        menu.UpdateAfterMenu();
        Model().BeginFlight();
        main->m_pGraph2D->SetTextStyle(2, 0, 4);
        main->m_pInput->m_pMouse->SetCapture(1);
        // The joystick's readings are averaged over five frames: the centred stick fills them.
        Stick(0.0f, 0.0f, 0.0f, 0.0f);
        for (int i = 0; i < 6; ++i)
            Frame();
    }

    // The stick: aileron, elevator (forward positive) and rudder from -1 to 1, the throttle from 0 to
    // 1, as joystick counts (the fixture calibration reads 0 ... 384 as the whole travel).
    void Stick(float fAileron, float fElevator, float fRudder, float fThrottle)
    {
        auto Count = [](float f) { return static_cast<int>(std::lround(192.0f * (1.0f + Clamp(f, -1.0f, 1.0f)))); };
        Axis(0, Count(fAileron));
        Axis(1, Count(-fElevator));
        Axis(2, Count(fRudder));
        Axis(3, static_cast<int>(std::lround(384.0f * (1.0f - Clamp(fThrottle, 0.0f, 1.0f)))));
        stick = {fAileron, fElevator, fRudder, fThrottle};
    }
    // A key pressed (or released) at the next frame.
    void KeyDown(int nKey, bool bDown = true)
    {
        plat::ScriptEvent e;
        e.kind = bDown ? plat::ScriptEvent::KEY_DOWN : plat::ScriptEvent::KEY_UP;
        e.a = nKey;
        e.micros = backend->MonotonicMicros();
        plat::Events().Push(e);
    }
    // F8 (the flying start: 50 m up, 15 m/s along the runway), then the model put fHeight up.
    void FlyingStart(float fHeight = 50.0f)
    {
        KeyDown(kKeyF8);
        Frame();
        KeyDown(kKeyF8, false);
        Frame();
        Model().m_vPos.y = fHeight;
    }

    // One frame of flight.
    void Frame()
    {
        main->HeartBeat();
        time += RealTimeSync::dt;
    }
    // Frames for fSeconds, the pilot called before each (he may move the stick); it returns false
    // to end the manoeuvre early.
    void Fly(float fSeconds, const std::function<bool()> &pilot = nullptr)
    {
        const double fEnd = time + fSeconds - 1e-6;
        while (time < fEnd) {
            if (pilot && !pilot())
                return;
            Frame();
        }
    }

    Aircraft &Model() { return *main->m_pAircraft; }
    Weather &TheWeather() { return *main->m_pWeather; }
    float Airspeed() { return Model().m_fAirVelCM; }
    float Height() { return Model().m_vPos.y; }
    float Pitch()
    {
        Model().CalcPitchRollAngles();
        return Model().m_fPitchAngle / kDeg;
    }
    // The bank in degrees, right wing down positive.
    float Bank()
    {
        Model().CalcPitchRollAngles();
        const float r = Model().m_fRollAngle;
        return (r > kPi ? 2.0f * kPi - r : -r) / kDeg;
    }
    // The nose's heading from the runway's direction (-x), degrees, right positive.
    float Heading()
    {
        const Vector n = -Model().m_mSys.v3;
        return std::atan2(-n.z, -n.x) / kDeg;
    }
    // The angle of attack of the left and the right wing half, degrees.
    float AlphaLeft() { return Model().m_fLAngleAttack / kDeg; }
    float AlphaRight() { return Model().m_fRAngleAttack / kDeg; }
    // The flight path's angle to the horizon, degrees.
    float PathAngle()
    {
        const Vector v = Model().m_vVel - TheWeather().AirAt(Model().m_vPos);
        return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) / kDeg;
    }
    // The turn rate about the vertical, degrees a second (to the right positive): the body turns
    // by -m_vVelAng.
    float YawRateDeg() { return Model().m_vVelAng.y / kDeg; }
    bool OnTheGround()
    {
        for (int w = 0; w < Aircraft::NUMBER_OF_WHEELS; ++w)
            if (!(Model().m_pvfF[Aircraft::FORCE_WHEEL + w].m_vDir == Vector(0.0f, 0.0f, 0.0f)))
                return true;
        return false;
    }
    static float Clamp(float f, float fLow, float fHigh) { return f < fLow ? fLow : f > fHigh ? fHigh : f; }

    struct StickPosition {
        float fAileron, fElevator, fRudder, fThrottle;
    } stick{0.0f, 0.0f, 0.0f, 0.0f};
    double time = 0.0; // seconds of flight

private:
    void Axis(int nAxis, int nCount)
    {
        plat::ScriptEvent e;
        e.kind = plat::ScriptEvent::JOY_AXIS;
        e.a = nAxis;
        e.b = nCount;
        e.micros = backend->MonotonicMicros();
        plat::Events().Push(e);
    }
};
