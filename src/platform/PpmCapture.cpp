/*
 * Picks an audio source from the options, passes the outcome through the event queue's
 * CaptureAnswer and gives the queue a receiver that owns the source. The queue holds the capture's
 * state; nothing is kept here.
 */
#include "platform/PpmCapture.h"

#include "devices/AudioFileSource.h"
#include "devices/PpmReceiver.h"
#include "platform/Backend.h"
#include "platform/Options.h"
#include "record/EventQueue.h"

namespace plat {

bool StartPpmCapture(std::string &why)
{
    EventQueue &events = Events();
    why.clear();
    if (events.CaptureOpen()) // already open (a replay's as recorded): it goes on
        return true;
    if (events.Replaying())
        return events.CaptureAnswer(false);
    const Options &o = Opt();
    std::unique_ptr<AudioCapture> capture;
    if (!o.audioFile.empty())
        capture = AudioFileSource::Open(o.audioFile, o.audioRate, why);
    else if (HasBackend())
        capture = Current().OpenAudioCapture(o.audioDevice, why);
    // The answer is handed over before any receiver is set. With neither a file named nor a
    // backend installed, capture is null and why stays empty.
    if (!events.CaptureAnswer(capture != nullptr))
        return false;
    events.SetPpmReceiver(std::make_unique<PpmReceiver>(std::move(capture)));
    return true;
}

void StopPpmCapture() { Events().StopCapture(); }

PpmReceiver *LivePpmReceiver() { return Events().Receiver(); }

} // namespace plat
