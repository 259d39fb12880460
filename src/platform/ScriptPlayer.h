#pragma once
// Plays scripted input events onto a backend's devices when their time comes: keys through the
// keyboard handler, mouse motion and buttons, a joystick, the simulated transmitter, quit.

#include "platform/KeyEventQueue.h"
#include "platform/MickeyCounter.h"
#include "platform/Platform.h"
#include "platform/Script.h"
#include "platform/SimulatedJoystick.h"

#include <vector>

namespace plat {

// The device state a script changes.
struct ScriptedDevices {
    MouseReading &mouse;
    MickeyCounter &mickeys; // turns "mouse counts" into mickeys
    SimulatedJoystick &joystick;
};

class ScriptPlayer {
public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : m_events(std::move(events)) {}

    // One pump: applies every event due at nowMicros, in order; a key released in the same pump
    // as its press stays down until the next one (KeyEventQueue).
    void ApplyDue(uint64_t nowMicros, ScriptedDevices devices);
    bool Finished() const { return m_nNext >= m_events.size() && m_keys.Empty(); }
    bool Empty() const { return m_events.empty(); }

private:
    void Apply(const ScriptEvent &e, ScriptedDevices &devices);

    std::vector<ScriptEvent> m_events;
    size_t m_nNext = 0;
    KeyEventQueue m_keys;
    bool m_bQuitRaised = false;
};

} // namespace plat
