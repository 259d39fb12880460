/*
 * Queues events up to the first not yet due, so time order matters.
 */
#include "record/ScriptPlayer.h"

namespace plat {

void ScriptPlayer::PushDue(uint64_t nowMicros, EventQueue &queue)
{
    while (m_nNext < m_events.size() && m_events[m_nNext].micros <= nowMicros)
        queue.Push(m_events[m_nNext++]);
}

} // namespace plat
