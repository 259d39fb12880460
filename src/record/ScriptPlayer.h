#pragma once
// Plays a script's input events when their time comes: each due event goes into the event queue,
// which applies it at the pump (keys through the keyboard handler, the mouse, a joystick, the
// simulated transmitter, quit).

#include "record/EventQueue.h"
#include "record/Script.h"

#include <vector>

namespace plat {

class ScriptPlayer {
public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : m_events(std::move(events)) {}

    // Pushes every event due at nowMicros, in order.
    void PushDue(uint64_t nowMicros, EventQueue &queue);
    bool Finished() const { return m_nNext >= m_events.size(); }

private:
    std::vector<ScriptEvent> m_events;
    size_t m_nNext = 0;
};

} // namespace plat
