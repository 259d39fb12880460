#pragma once
// The state that the program's classes keep in statics for a whole run: the step and its
// measurement, the random generator, the keys held and typed, the joystick's smoothing, the pulse
// ring, the page being drawn, the registered targets, the shown tanks, the orbit behind the menus,
// the next bullet and particle, the undercarriage type, the trace file. One flight leaves it to
// the next; Reset puts all of it back at its values at program start. The application object
// derives from this class, so that a second Main in one process (a test, a run repeated) starts
// as the first did. The figures that classes load once and share are kept: they do not change
// within a run. What a run keeps to go back in time (Rewind) is above it: a rewind makes the
// application object again, and the trace goes on.

class RunState {
public:
    static void Reset();

protected:
    RunState() { Reset(); }
};
