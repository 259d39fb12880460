#pragma once
// What a landing is judged by, measured on the frame the wheels met the ground (the bounce after
// it): the sink rate, the speed, where on the runway, the bounce, and a one-word grade.

#include <string>

struct TouchdownReport {
    enum Grade { GOOD, FIRM, HARD, BOUNCED };
    // The grade's limits: Good sinks at most kGoodSink and bounces less than kGoodBounce, Firm sinks
    // at most kFirmSink, Hard more; a bounce of kBounced or more is Bounced whatever the sink.
    static constexpr float kGoodSink = 0.6f, kGoodBounce = 0.1f, kFirmSink = 1.2f, kBounced = 0.3f;

    double time = 0.0;        // s of the flight, when the wheels met the ground
    double clock = 0.0;       // s of the program's clock then (as the trace's time column)
    float sink = 0.0f;        // m/s
    float speed = 0.0f;       // km/h, the airspeed
    float centreLine = 0.0f;  // m from the runway's centre line
    float threshold = 0.0f;   // m past the threshold (negative: short of it)
    float bounce = 0.0f;      // m, the lowest wheel's highest point after it

    static Grade GradeOf(float sink, float bounce);
    Grade GetGrade() const { return GradeOf(sink, bounce); }
    static const char *GradeName(Grade grade);
    // "sink 0.4 m/s  38 km/h  centre line 1.2 m  threshold +42 m  bounce 0.05 m"
    std::string Text() const;
    // The report as a headless run prints it: "touchdown at 27.350000 s: Good, sink 0.43 m/s,
    // speed 38.2 km/h, centre line 1.21 m, threshold +42.0 m, bounce 0.052 m".
    std::string Line() const;
};
