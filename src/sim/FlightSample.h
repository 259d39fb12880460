#pragma once
// One frame of a flight as the flight school judges it: where the model is and how it flies, the
// pilot's stick and throttle, and its contact with the ground. Angles in degrees, speeds in m/s.

#include "math/Vector.h"

class Aircraft;

struct FlightSample {
    double time = 0.0;       // s since the flight (or the lesson) began
    Vector pos, vel;         // m, m/s
    float airspeed = 0.0f;   // m/s
    float bank = 0.0f;       // -180 ... 180, right wing down positive
    float pitch = 0.0f;      // -90 ... 90, nose up positive
    float heading = 0.0f;    // 0 ... 360 as the compass shows it (270: along the runway, -x)
    float aileron = 0.0f, elevator = 0.0f, rudder = 0.0f; // the stick, -1 ... 1
    float throttle = 0.0f;   // the thrust as a part of full, 0 ... 1
    float alphaLeft = 0.0f, alphaRight = 0.0f; // the main wing halves' angles of attack, degrees
    int wheels = 0;          // wheels on the ground
    float wheelClearance = 0.0f; // the lowest wheel's height above its spring's start, m
    bool crashPoint = false; // a crash point in the ground

    // A stall: a main wing past its stall angle (degrees; below 90, where the air would come from
    // behind it) at less than kStallSpeeds times the stall speed (m/s).
    static constexpr float kStallSpeeds = 1.1f;
    bool Stalled(float stallSpeed, float angleLeft, float angleRight) const;
    // The difference of two headings (or any angles), degrees, -180 ... 180.
    static float HeadingDifference(float a, float b);
    // How far the model is from the pilot's eyes (where the main camera starts), m.
    float PilotDistance() const;
    // How far it is from the runway's centre line (z = 0), m.
    float CentreLineOffset() const;
    // How far it is past the threshold of the runway's end it lands from, m (negative: short of
    // it): the runway runs from x = -100 to 100, landed on heading 270 from its x = 100 end.
    float PastThreshold() const;

    // The sample of the aircraft now; the heading keeps lastHeading while the fuselage points
    // straight up or down.
    static FlightSample Of(const Aircraft &aircraft, double time, float lastHeading);
};
