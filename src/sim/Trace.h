#pragma once
// The flight trace of --trace: one CSV row after each step of the aircraft.

class Aircraft;
class Weather;

// Writes the row of this frame when a trace file was asked for: before the first, a comment line
// naming the model ("# model TRAINER") and the header; the comment line again before the rows of
// another model chosen in the menus.
void TraceFrame(const Aircraft &aircraft, const Weather &weather);
// Closes the trace file; the next run opens (or fails to open) its own.
void TraceClose();
