#include "platform/DeviceReadings.h"
#include "record/EventLog.h"
#include "record/EventQueue.h"

#include "input/CameraKeys.h"
#include "input/KeyCodes.h"
#include "platform/Exit.h"
#include "record/Journal.h"
#include "platform/KeyDelivery.h"
#include "record/Replay.h"
#include "screen/Screen.h"
#include "devices/TransmitterInput.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cmath>
#include <memory>

namespace plat {

namespace {

// A motion count since the last reading plus one move, held at the ends of int: a script may give
// any number of moves at one time, and a window any motion between two readings.
int AddMotion(int nCount, int nMove)
{
    return static_cast<int>(std::clamp(static_cast<long long>(nCount) + nMove, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

// A motion of mickeys: the counters and the cursor.
void Move(MouseReading &mouse, int dx, int dy)
{
    mouse.dx = AddMotion(mouse.dx, dx);
    mouse.dy = AddMotion(mouse.dy, dy);
    mouse.x = static_cast<int>(std::clamp(static_cast<long long>(mouse.x) + dx, 0LL, kScreenWidth - 1LL));
    mouse.y = static_cast<int>(std::clamp(static_cast<long long>(mouse.y) + dy, 0LL, kScreenHeight - 1LL));
}

std::unique_ptr<EventQueue> g_pEvents;

} // namespace

EventQueue &Events()
{
    if (!g_pEvents)
        g_pEvents = std::make_unique<EventQueue>();
    return *g_pEvents;
}

void ResetEvents(int nMouseDpi) { g_pEvents = std::make_unique<EventQueue>(nMouseDpi); }

EventQueue::EventQueue(int nMouseDpi) : m_nMouseDpi(nMouseDpi) { StartDevices(); }

EventQueue::~EventQueue() = default;

// The devices as a run starts: the mouse's cursor in the middle, no joystick, no focus.
void EventQueue::StartDevices()
{
    m_devices = InputDevices{MouseReading{}, MickeyCounter(m_nMouseDpi), {}, {}, false, {}};
    m_devices.mouse.x = kScreenWidth / 2;
    m_devices.mouse.y = kScreenHeight / 2;
}

void EventQueue::StartHistory(const JournalHeader &header)
{
    m_bHistory = true;
    m_historyHeader = header;
    m_history = JournalBody();
    m_bPumpInHistory = false;
}

void EventQueue::FastForward(const JournalBody::Mark &mark)
{
    m_history.CutAt(mark);
    m_pFastForward = std::make_unique<class Replay>(m_historyHeader, m_history, mark.pump);
    m_pBranchReplay = m_pReplay;
    m_pReplay = m_pFastForward.get();
    m_nTakeOverPump = mark.pump;
    StartDevices();
    m_pushed.clear();
    m_batch.clear();
    m_held.clear();
    m_pressedThisPump.clear();
    std::fill(std::begin(m_bPressed), std::end(m_bPressed), false);
    m_nPumps = 0;
    m_bPumpJournaled = m_bPumpInHistory = false;
    m_bPrimed = false;
    m_viewer.clear();
    std::fill(std::begin(m_bViewerKeyDown), std::end(m_bViewerKeyDown), false);
    m_received.clear();
    m_nTakes = 0;
    m_nLastTakeMicros = 0;
    ResetKeyDelivery();
    if (m_pReceiver)
        m_pLiveReceiver = std::move(m_pReceiver);
    m_bCaptureOpen = false;
}

void EventQueue::EndFastForward()
{
    m_pFastForward.reset();
    m_pReplay = m_pBranchReplay;
    m_pBranchReplay = nullptr;
    if (m_pReplay)
        m_pReplay->PassRewind(m_nTakeOverPump);
    // The capture the run holds open goes on; one the run closed meanwhile goes.
    if (m_bCaptureOpen && m_pLiveReceiver)
        m_pReceiver = std::move(m_pLiveReceiver);
    m_pLiveReceiver.reset();
    // The keys and buttons held at that moment are not held now: the pilot holds what he holds.
    ReleaseHeldKeys();
    m_devices.mouse.buttons = 0;
    for (class Journal *pJournal : m_journals)
        pJournal->Rewind(m_nTakeOverPump);
}

void EventQueue::AddJournal(class Journal *pJournal)
{
    if (pJournal)
        m_journals.push_back(pJournal);
}


void EventQueue::Push(const ScriptEvent &e)
{
    if (!m_pReplay || e.kind == ScriptEvent::QUIT) {
        m_pushed.push_back(e);
        return;
    }
    // A replay's viewer: camera keys while a flight runs, and their releases at any time.
    const bool key = e.kind == ScriptEvent::KEY_DOWN || e.kind == ScriptEvent::KEY_UP;
    if (key && IsCameraKey(e.a) &&
        ((e.kind == ScriptEvent::KEY_DOWN && m_bFlightRuns) || (e.kind == ScriptEvent::KEY_UP && m_bViewerKeyDown[e.a]))) {
        m_bViewerKeyDown[e.a] = e.kind == ScriptEvent::KEY_DOWN;
        m_viewer.push_back(e);
    }
}

void EventQueue::Prime(uint64_t nowMicros)
{
    if (m_bPrimed)
        return;
    m_bPrimed = true;
    m_nPumpMicros = nowMicros;
    m_bPumpJournaled = m_bPumpInHistory = false;
    std::vector<ScriptEvent> batch;
    if (m_pReplay)
        m_pReplay->TakeGroup(0, batch);
    batch.insert(batch.end(), m_pushed.begin(), m_pushed.end());
    m_pushed.clear();
    ApplyBatch(batch);
}

void EventQueue::Pump(uint64_t nowMicros)
{
    if (m_pFastForward && m_nPumps + 1 >= m_nTakeOverPump)
        EndFastForward();
    if (!m_bPrimed) { // the events pushed for this pump belong to it, not to the start
        std::vector<ScriptEvent> pushed;
        pushed.swap(m_pushed);
        Prime(nowMicros);
        m_pushed.insert(m_pushed.begin(), pushed.begin(), pushed.end());
    }
    ++m_nPumps;
    m_nPumpMicros = nowMicros;
    m_bPumpJournaled = m_bPumpInHistory = false;
    PushReceived(nowMicros);
    m_batch.clear();
    if (m_pReplay)
        m_pReplay->TakePump(m_nPumps, m_batch);
    m_batch.insert(m_batch.end(), m_held.begin(), m_held.end());
    m_held.clear();
    m_batch.insert(m_batch.end(), m_pushed.begin(), m_pushed.end());
    m_pushed.clear();
    for (int key : m_pressedThisPump)
        m_bPressed[key] = false;
    m_pressedThisPump.clear();
    if (!m_pFastForward)
        for (class Journal *pJournal : m_journals)
            pJournal->Heartbeat(m_nPumps, nowMicros, m_batch.empty());
    // The viewer's camera keys, applied and never journaled.
    std::vector<ScriptEvent> viewer;
    viewer.swap(m_viewer);
    for (const ScriptEvent &e : viewer)
        Apply(e);
    if (m_batch.empty())
        return;
    std::vector<ScriptEvent> batch;
    batch.swap(m_batch);
    ApplyBatch(batch);
}

// The sound-card transmitter's frames decoded since the last pump, and its loss, as events.
void EventQueue::PushReceived(uint64_t nowMicros)
{
    if (!m_pReceiver)
        return;
    static_assert(ScriptEvent::kPpmChannels == PpmChannels::kChannels && ScriptEvent::kPpmChannels == PpmDecoder::kMaxChannels);
    bool bLost = false;
    m_received.clear();
    m_pReceiver->Pump(nowMicros, m_received, bLost);
    for (const PpmDecoder::Frame &f : m_received) {
        ScriptEvent e;
        e.kind = ScriptEvent::PPM_FRAME;
        e.a = f.channels;
        for (int i = 0; i < f.channels; ++i)
            e.widths[i] = std::clamp(static_cast<int>(std::lround(f.widthMicros[i])), ScriptEvent::kPpmMinWidth,
                                     ScriptEvent::kPpmMaxWidth);
        m_pushed.push_back(e);
    }
    if (bLost) {
        ScriptEvent e;
        e.kind = ScriptEvent::PPM_LOST;
        m_pushed.push_back(e);
    }
}

namespace {
// An event of the pilot's devices (not the window's focus or closing).
bool IsPilotInput(ScriptEvent::Kind kind) { return kind != ScriptEvent::FOCUS && kind != ScriptEvent::QUIT; }
} // namespace

// Applies a pump's events in order. The release of a key pressed in this pump waits for the next
// pump, and so does everything after it, so that the keyboard handler still gets the bytes in
// order. Apply may end the run (quit); what is left of the batch then goes nowhere.
void EventQueue::ApplyBatch(const std::vector<ScriptEvent> &batch)
{
    bool bTaken = false;
    for (size_t i = 0; i < batch.size(); ++i) {
        const ScriptEvent &e = batch[i];
        const int key = e.a & 0xFF;
        if (e.kind == ScriptEvent::KEY_UP && m_bPressed[key]) {
            m_held.insert(m_held.end(), batch.begin() + static_cast<std::ptrdiff_t>(i), batch.end());
            return;
        }
        if (e.kind == ScriptEvent::KEY_DOWN && !m_bPressed[key]) {
            m_bPressed[key] = true;
            m_pressedThisPump.push_back(key);
        }
        // The input check and the window tests measure from here to the page that shows it.
        if (IsPilotInput(e.kind) && !bTaken) {
            bTaken = true;
            ++m_nTakes;
            m_nLastTakeMicros = m_nPumpMicros;
            if (EventLogging() && !m_pFastForward)
                LogEvent("take %llu", static_cast<unsigned long long>(m_nPumpMicros));
        }
        Journal(e);
        Apply(e);
    }
}

void EventQueue::Journal(const ScriptEvent &e)
{
    if (m_pFastForward)
        return; // the history already holds it
    if (m_bHistory) {
        if (!m_bPumpInHistory)
            m_history.BeginGroup(m_nPumps);
        m_bPumpInHistory = true;
        m_history.AddEvent(e);
    }
    if (m_journals.empty())
        return;
    for (class Journal *pJournal : m_journals) {
        if (!m_bPumpJournaled)
            pJournal->BeginPump(m_nPumps, m_nPumpMicros);
        pJournal->Event(m_nPumpMicros, e);
    }
    m_bPumpJournaled = true;
}

void EventQueue::NoteQuit()
{
    if (m_bApplyingQuit)
        return;
    ScriptEvent e;
    e.kind = ScriptEvent::QUIT;
    Journal(e);
}

uint64_t EventQueue::Reading(ClockKind kind, uint64_t live, uint64_t lineMicros)
{
    if (m_pReplay) {
        live = m_pReplay->Reading(kind, live);
        if (kind != ClockKind::DAY)
            lineMicros = live;
    }
    if (m_pFastForward)
        return live;
    if (m_bHistory)
        m_history.AddReading(static_cast<int>(kind), live);
    for (class Journal *pJournal : m_journals)
        pJournal->Reading(kind, lineMicros, live);
    return live;
}

unsigned char EventQueue::StatusReading(int n, unsigned char live)
{
    if (m_pReplay)
        live = m_pReplay->Status(n);
    if (m_pFastForward)
        return live;
    if (m_bHistory)
        m_history.AddStatus(n, live);
    for (class Journal *pJournal : m_journals)
        pJournal->Status(n, live);
    return live;
}

bool EventQueue::CaptureAnswer(bool live)
{
    if (m_pReplay)
        live = m_pReplay->Capture();
    m_bCaptureOpen = live;
    if (m_pFastForward)
        return live;
    if (m_bHistory)
        m_history.AddCapture(live);
    for (class Journal *pJournal : m_journals)
        pJournal->Capture(live);
    return live;
}

void EventQueue::ReadMouse(MouseReading &reading)
{
    reading = m_devices.mouse;
    m_devices.mouse.dx = 0;
    m_devices.mouse.dy = 0;
}

void EventQueue::Apply(const ScriptEvent &e)
{
    InputDevices &d = m_devices;
    SimulatedJoystick &joystick = e.unit == 1 ? d.joystick2 : d.joystick;
    SimulatedJoystick &device = e.unit == 1 ? d.device2 : d.device;
    switch (e.kind) {
    case ScriptEvent::KEY_DOWN:
        DeliverKey(e.a, true);
        break;
    case ScriptEvent::KEY_UP:
        DeliverKey(e.a, false);
        break;
    case ScriptEvent::MOUSE_MOVE:
        Move(d.mouse, e.a, e.b);
        break;
    case ScriptEvent::MOUSE_COUNTS: {
        int dx = 0, dy = 0;
        d.mickeys.Convert(e.a, e.b, dx, dy);
        Move(d.mouse, dx, dy);
        break;
    }
    case ScriptEvent::MOUSE_BUTTON: {
        // Bit 0 left, bit 1 right, bit 2 middle.
        static const int kBit[3] = {1, 4, 2};
        if (e.down)
            d.mouse.buttons |= kBit[e.a];
        else
            d.mouse.buttons &= ~kBit[e.a];
        break;
    }
    case ScriptEvent::JOY_CONNECT:
        joystick.Connect();
        break;
    case ScriptEvent::JOY_DISCONNECT:
        joystick.Disconnect();
        break;
    case ScriptEvent::JOY_AXIS:
        joystick.SetPortAxis(e.a, e.b);
        break;
    case ScriptEvent::JOY_RAW_AXIS:
        joystick.SetRawAxis(e.a, e.b);
        break;
    case ScriptEvent::JOY_BUTTON:
        joystick.SetPortButton(e.a, e.down);
        break;
    case ScriptEvent::TX_CHANNEL:
        SimTransmitterInput().channel[e.a - 1] = e.b;
        break;
    case ScriptEvent::TX_UNPLUG:
        SimTransmitterInput().plugged = false;
        break;
    case ScriptEvent::TX_PLUG:
        SimTransmitterInput().plugged = true;
        break;
    case ScriptEvent::FOCUS:
        d.focus = e.down;
        break;
    case ScriptEvent::DEV_ATTACH: {
        JoystickDevice attached;
        attached.name = e.name;
        attached.guid = e.guid;
        attached.axes = e.a;
        attached.buttons = e.b;
        device.Attach(attached);
        break;
    }
    case ScriptEvent::DEV_DETACH:
        device.Disconnect();
        break;
    case ScriptEvent::DEV_AXIS:
        device.SetRawAxis(e.a, e.b);
        break;
    case ScriptEvent::DEV_BUTTON:
        device.SetRawButton(e.a, e.down);
        break;
    case ScriptEvent::PPM_FRAME:
        d.ppm.SetFrame(e.a, e.widths);
        break;
    case ScriptEvent::PPM_LOST:
        d.ppm.Lose();
        break;
    case ScriptEvent::QUIT:
        if (!Quitting()) {
            m_bApplyingQuit = true;
            try {
                Quit();
            } catch (...) {
                m_bApplyingQuit = false;
                throw;
            }
        }
        break;
    }
}

} // namespace plat
