#pragma once
// Watches a flight frame by frame for what the flight school judges: lift-off, touchdown and the
// landing after it (with its touchdown report), the stop, the stall and its recovery, the crash
// (with its report) and the model put back by a reset key; and keeps the last seconds of it.
//
// Its rules: the model is in the air from the frame its lowest wheel is kLiftOff above the ground
// and no crash point touches it (or from the start, when it starts there) to the frame a wheel touches again: that frame is the
// touchdown. The landing is made when the wheels have stayed on the ground for kSettle (or kSettleMax
// after the touchdown, or when the model is in the air again); the bounce is the lowest wheel's
// highest point between. A crash is a crash point in the ground, or a wheel that meets the ground
// sinking faster than kCrashSink (not while the Tab pick-up is held); after one, the next crash
// counts once the model has been in the air for kRearm (a bounce of the wreck is not a flight) or
// has been put back. A reset is the model moved farther in a frame than its speed takes it (Space,
// F4-F8, 0): what was under way is dropped.

#include "sim/CrashReport.h"
#include "sim/FlightSample.h"
#include "sim/TouchdownReport.h"

#include <deque>

class Aircraft;

class FlightWatch {
public:
    enum Event {
        LIFT_OFF = 1, TOUCHDOWN = 2, LANDED = 4, STOP = 8, STALL = 16, RECOVERED = 32, CRASH = 64, RESET = 128,
        FLYING_AGAIN = 256, // in the air for kRearm after a crash: the next crash counts
    };
    static constexpr float kLiftOff = 0.5f;    // m
    static constexpr float kSettle = 0.5f;     // s
    static constexpr float kSettleMax = 3.0f;  // s
    static constexpr float kCrashSink = 3.0f;  // m/s
    static constexpr float kRearm = 3.0f;      // s
    static constexpr float kStopSpeed = 1.0f;  // m/s
    static constexpr float kRecoverSpeeds = 1.3f; // stall speeds
    static constexpr float kRecoverSink = 1.0f;   // m/s

    // A new flight (or lesson) begins with the aircraft as it stands: time 0, nothing under way.
    void Begin(const Aircraft &aircraft);
    // The frame after a step of dt seconds; bLiftUp: Tab is held. Returns the events of the frame.
    int Step(const Aircraft &aircraft, float dt, bool bLiftUp);

    const FlightSample &Now() const { return m_now; }
    bool Airborne() const { return m_bAirborne; }
    float StallSpeed() const { return m_fStallSpeed; }
    // The report of the landing made in this frame's LANDED, and the crash of this frame's CRASH.
    const TouchdownReport &Landing() const { return m_landing; }
    const CrashReport &Crash() const { return m_crash; }
    // A touchdown under way: its landing is not yet made.
    bool Touching() const { return m_bTouching; }

private:
    void Restart(const FlightSample &now);

    FlightSample m_now;
    std::deque<FlightSample> m_history; // the last CrashReport::kPlotSeconds
    float m_fStallSpeed = 0.0f;
    float m_fStallLeft = 0.0f, m_fStallRight = 0.0f; // degrees
    bool m_bAirborne = false;
    bool m_bStopped = false;
    bool m_bStalled = false;
    // The touchdown under way.
    bool m_bTouching = false;
    float m_fContact = 0.0f;   // s on the ground without a break
    TouchdownReport m_landing;
    // Crashes.
    bool m_bCrashArmed = true;
    float m_fAirTime = 0.0f;   // s in the air without a break, Tab not held
    CrashReport m_crash;
};
