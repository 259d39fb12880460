#pragma once
// The input doctor (--diagnose latency, Options > Controller > "Input check"), for the device of
// the controller in use (the mouse, the joystick device's own axes, the sound-card transmitter's
// channels, the parallel-port transmitter's channels): the live channels as bars with their
// values, the axis that moves most, the centre and the dead band of each axis measured over 2 s
// held still, and the software chain's latency (InputCheck), until Escape is typed; Space looks for
// the moving axis again. Its latency comes from the clocks that the window's event log records
// ("take" and "present" lines), read through the journal, so a replay shows the same figures.
// When standard output is not a terminal the figures are printed there once a second, and at the
// end.

class Aircraft;
class Graph2D;
class Input;

class InputCheckScreen {
public:
    // Runs the screen for the aircraft's controller (graphics mode on).
    static void Run(Graph2D &g, Input &input, const Aircraft &aircraft);
};
