#include "record/JoystickChanges.h"

#include "record/EventQueue.h"

#include <algorithm>
#include <iterator>

namespace plat {

void JoystickChanges::Push(bool bAttached, const JoystickDevice &device, const RawJoystickReading &raw,
                           EventQueue &queue)
{
    ScriptEvent e;
    if (!bAttached) {
        if (m_bPushedAttached) {
            e.kind = ScriptEvent::DEV_DETACH;
            queue.Push(e);
            m_bPushedAttached = false;
        }
        return;
    }
    if (!m_bPushedAttached) {
        e.kind = ScriptEvent::DEV_ATTACH;
        e.a = raw.axes;
        e.b = raw.buttons;
        e.guid = device.guid;
        e.name = device.name;
        queue.Push(e);
        m_bPushedAttached = true;
        std::fill(std::begin(m_nPushedAxis), std::end(m_nPushedAxis), 0);
        std::fill(std::begin(m_bPushedButton), std::end(m_bPushedButton), false);
    }
    for (int i = 0; i < raw.axes; ++i)
        if (raw.axis[i] != m_nPushedAxis[i]) {
            e.kind = ScriptEvent::DEV_AXIS;
            e.a = i;
            e.b = m_nPushedAxis[i] = raw.axis[i];
            queue.Push(e);
        }
    for (int i = 0; i < raw.buttons; ++i)
        if (raw.button[i] != m_bPushedButton[i]) {
            e.kind = ScriptEvent::DEV_BUTTON;
            e.a = i;
            e.down = m_bPushedButton[i] = raw.button[i];
            queue.Push(e);
        }
}

} // namespace plat
