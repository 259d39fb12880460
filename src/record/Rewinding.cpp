/*
 * Works on state reached through shared accessors, not on an object of its own, and switches the
 * calibrations over before the history is played forward.
 */
#include "record/Rewinding.h"

#include "devices/ParallelPort.h"
#include "devices/SimTransmitterInterface.h"
#include "devices/TransmitterInput.h"
#include "platform/JoystickSource.h"
#include "platform/Options.h"
#include "record/EventQueue.h"
#include "record/Replay.h"

#include <memory>

namespace plat {

void RewindRun(const JournalBody::Mark &mark)
{
    EventQueue &events = Events();
    // The second argument is true for a live run and false during a replay.
    Replay::UseRecordedCalibrations(events.HistoryHeader(), !events.Replaying());
    events.FastForward(mark);
    SelectJoystickSource(JoystickSource::DEVICE);
    SimTransmitterInput() = TransmitterInput();
    if (Opt().simTransmitter)
        SetParallelPort(kTransmitterPort, std::make_unique<SimTransmitterInterface>());
}

} // namespace plat
