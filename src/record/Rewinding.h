#pragma once
// Going back in a run, as far as the machine under the program goes: the event queue plays the
// run's history again up to a moment (EventQueue::FastForward); the calibrations are those the run
// started with (a replay's recorded ones; a live run's as its files then were, kept in memory from
// now on, each calibration made still saved to its file); the keys, the joystick source and the
// simulated transmitter interface stand as at the start of the run. The program is made again
// from the start meanwhile, and the same input makes the same run.

#include "record/JournalBody.h"

namespace plat {

void RewindRun(const JournalBody::Mark &mark);

} // namespace plat
