#pragma once
// The outputs asked for on the command line (the screenshots, the trace file) and whether the run
// made them all.

namespace plat {

// Output that cannot be made: the caller has said why on standard error; the run goes on and ends
// with status 1.
void NoteOutputFailure();
// At the end of a run: reports each screenshot whose page was never shown; false when any
// requested output failed.
bool CheckOutputsMade();

} // namespace plat
