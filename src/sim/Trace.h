#pragma once
// The flight trace of --trace: one CSV row after each step of the aircraft.

class Aircraft;
class Weather;

// Who flies in a frame, for the trace's last three columns: pilot (0 one pilot, 1 the student, 2 the
// instructor of a buddy box), rescue (1 while V's rescue flies), assist (the mask of the assists in
// force: 1 rudder, 2 throttle, 4 height; 0 while the rescue flies).
struct TraceAids {
    int pilot = 0;
    int rescue = 0;
    int assist = 0;
};

// Writes the row of this frame when a trace file was asked for: before the first, a comment line
// naming the model ("# model TRAINER") and the header; the comment line again before the rows of
// another model chosen in the menus. The control columns are those the model flies with (the
// pilot's input with an aid's correction).
void TraceFrame(const Aircraft &aircraft, const Weather &weather, const TraceAids &aids);
// Closes the trace file; the next run opens (or fails to open) its own.
void TraceClose();
