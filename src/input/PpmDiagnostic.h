#pragma once
// --diagnose ppm: the sound-card transmitter's signal, until Escape is typed: the last 60 ms of
// samples as a scope trace, the polarity the decoder found, the frame rate, and each channel's
// pulse width in microseconds as a bar (700-2300 us, 1500 marked), with NO SIGNAL while it is lost.
// When standard output is not a terminal, the same once a second there. The capture is opened as
// --controller ppm opens it; a replay shows the journaled channels (its samples are not journaled).

class Aircraft;
class Graph2D;
class Input;

class PpmDiagnostic {
public:
    // Runs the screen (Main initialised, graphics mode on); the exit status: 1 when there is no
    // sound-card transmitter.
    static int Run(Graph2D &g, Input &input, Aircraft &aircraft);
};
