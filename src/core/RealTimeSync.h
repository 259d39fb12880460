#pragma once
// The simulation step. The flight loop runs as fast as it can; once a frame Update() measures the
// average frame time over init_count frames from the time of day, bounds it by m_fMaxDt and moves
// dt towards it in equal steps, so the simulation runs at real speed without unstable steps. In
// slow motion the step aimed at is the time scale times the frame time (bounded as before), so the
// world moves slower while the pages still flip at the display's rate.

struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};

class RealTimeSync {
public:
    explicit RealTimeSync(int init_countVal);

    // The statics back at their values at program start (the averaging count and the clock stay).
    static void ResetRunState();
    static void SetTimeOriginNow();
    static void SetMaxDt(float fMaxDt);
    static void Update();
    // Starts a fresh measurement now and holds dt until it ends, so that the time the flight stood
    // still (a rewound flight shown frozen) does not count as a frame's time.
    static void Resume();

    // The time scale: 1 (real time) at program start, 1/2 or 1/4 in slow motion.
    static float ms_fTimeScale;

    static int init_count;
    static int count;
    static long last_ti_hund;
    static struct time current_time;
    static float m_fMaxDt;
    static float dt;
    static float fRealDt;

    // Where the time of day comes from, in hundredths of a second since midnight. The platform's
    // clock by default; tests put their own clock here.
    using ClockFn = long (*)();
    static ClockFn ms_pfnClock;
};
