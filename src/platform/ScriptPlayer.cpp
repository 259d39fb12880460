/*
 * Applies time-stamped script events to the mouse and joystick state, the key queue and the
 * simulated transmitter. ApplyDue walks the list once, with m_nNext marking the first event not
 * yet applied, and hands each one to Apply. Key events are only queued there and are delivered
 * when the batch is done.
 */
#include "platform/ScriptPlayer.h"

#include "platform/Screen.h"

#include <algorithm>
#include <climits>

namespace plat {

namespace {

// A motion count since the last reading plus one move, held at the ends of int: a script may give
// any number of moves at one time.
int AddMotion(int nCount, int nMove)
{
    // The sum is made in long long, since int would overflow before the clamp could act: INT_MAX
    // plus 5 gives INT_MAX.
    return static_cast<int>(std::clamp(static_cast<long long>(nCount) + nMove, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

// A motion of mickeys: the counters and the cursor.
void Move(MouseReading &mouse, int dx, int dy)
{
    mouse.dx = AddMotion(mouse.dx, dx);
    mouse.dy = AddMotion(mouse.dy, dy);
    // The cursor stops at the screen's edge, while the counters above still take the whole move.
    mouse.x = std::clamp(mouse.x + dx, 0, kScreenWidth - 1);
    mouse.y = std::clamp(mouse.y + dy, 0, kScreenHeight - 1);
}

} // namespace

void ScriptPlayer::ApplyDue(uint64_t nowMicros, ScriptedDevices devices)
{
    // Stops at the first event still to come, so the list must be in time order.
    while (m_nNext < m_events.size() && m_events[m_nNext].micros <= nowMicros)
        Apply(m_events[m_nNext++], devices);
    // Delivered last, so a key handler sees the mouse and joystick as every event due in this pump
    // left them.
    m_keys.DeliverPump([](int nIndex, bool bDown) { DeliverKey(nIndex, bDown); });
}

void ScriptPlayer::Apply(const ScriptEvent &e, ScriptedDevices &devices)
{
    switch (e.kind) {
    case ScriptEvent::KEY_DOWN:
        m_keys.Push(e.a, true);
        break;
    case ScriptEvent::KEY_UP:
        m_keys.Push(e.a, false);
        break;
    case ScriptEvent::MOUSE_MOVE:
        Move(devices.mouse, e.a, e.b);
        break;
    case ScriptEvent::MOUSE_COUNTS: {
        int dx = 0, dy = 0;
        devices.mickeys.Convert(e.a, e.b, dx, dy);
        Move(devices.mouse, dx, dy);
        break;
    }
    case ScriptEvent::MOUSE_BUTTON: {
        // Bit 0 left, bit 1 right, bit 2 middle.
        static const int kBit[3] = {1, 4, 2};
        // e.a must be 0 to 2 and counts left, middle, right, unlike the mask's bits: 1 selects 4,
        // the middle button.
        if (e.down)
            devices.mouse.buttons |= kBit[e.a];
        else
            devices.mouse.buttons &= ~kBit[e.a];
        break;
    }
    case ScriptEvent::JOY_CONNECT:
        devices.joystick.Connect();
        break;
    case ScriptEvent::JOY_DISCONNECT:
        devices.joystick.Disconnect();
        break;
    case ScriptEvent::JOY_AXIS:
        devices.joystick.SetPortAxis(e.a, e.b);
        break;
    case ScriptEvent::JOY_RAW_AXIS:
        devices.joystick.SetRawAxis(e.a, e.b);
        break;
    case ScriptEvent::JOY_BUTTON:
        devices.joystick.SetPortButton(e.a, e.down);
        break;
    case ScriptEvent::TX_CHANNEL:
        // Channels are numbered from 1 in the event, from 0 in the array.
        SimTransmitterInput().channel[e.a - 1] = e.b;
        break;
    case ScriptEvent::TX_UNPLUG:
        SimTransmitterInput().plugged = false;
        break;
    case ScriptEvent::TX_PLUG:
        SimTransmitterInput().plugged = true;
        break;
    case ScriptEvent::QUIT:
        // A player raises quit once at most, and not when the program is already quitting.
        if (!m_bQuitRaised && !Quitting()) {
            m_bQuitRaised = true;
            Quit();
        }
        break;
    }
}

} // namespace plat
