#pragma once
// The key presses and releases that one event pump takes, passed on in their order so that
// polling sees every tap: a release of a key pressed earlier in the same pump waits for the next
// pump, and every event after it waits with it, so the order of the set-1 bytes never changes.
// Pure code.

#include <deque>

namespace plat {

class KeyEventQueue {
public:
    // A press (auto-repeat included) or release of the key with this key-state index.
    void Push(int nIndex, bool bDown) { m_events.push_back({nIndex, bDown}); }
    // One pump: delivers the waiting events in order until a release of a key that this pump has
    // pressed; those and the rest wait for the next pump. Returns how many were delivered.
    template <typename Fn> int DeliverPump(Fn deliver)
    {
        bool pressed[256] = {};
        int n = 0;
        while (!m_events.empty()) {
            const Event e = m_events.front();
            const int i = e.index & 0xFF;
            if (!e.down && pressed[i])
                break;
            pressed[i] = pressed[i] || e.down;
            m_events.pop_front();
            deliver(e.index, e.down);
            ++n;
        }
        return n;
    }
    bool Empty() const { return m_events.empty(); }
    void Clear() { m_events.clear(); }

private:
    struct Event {
        int index;
        bool down;
    };
    std::deque<Event> m_events;
};

} // namespace plat
