#pragma once
// The sound-card transmitter's capture: the recording --audio-file names (at --audio-rate), else
// the backend's capture device (--audio-device, default the first). While it is open the event
// queue's receiver decodes it at every pump. Whether it opened is journaled; a replay opens
// nothing and takes the recorded answer, its frames coming from the journal.

#include <string>

namespace plat {

class PpmReceiver;

// Opens the capture (one already open goes on); false with the reason (empty in a replay) when
// there is none.
bool StartPpmCapture(std::string &why);
void StopPpmCapture();
// The receiver of the live capture, for its diagnostic (null when none is open, and in a replay).
PpmReceiver *LivePpmReceiver();

} // namespace plat
