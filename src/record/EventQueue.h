#pragma once
// The one road of input into the program. Every backend pushes its events here (the window's keys,
// mouse, focus and close, a script's events, a replayed journal's events), and once a pump they are
// applied to the device state in one place, in the order they came, each written first to the
// journals that record the run with the clock of the pump that took it. The program's readings of
// the platform's clocks pass here too, so that a journal holds them and a replay hands them back.
// The queue also keeps the run's history, all a replay of the run up to now would hand back, so
// that the run can go back in time (a rewind): the devices start again as at the start of the run
// and the history, cut at the moment gone back to, is played again up to there (fast forward,
// written to no journal), after which the run goes on from there and its journals say so.

#include "platform/DeviceReadings.h"
#include "devices/MickeyCounter.h"
#include "devices/PpmChannels.h"
#include "devices/PpmReceiver.h"
#include "record/JournalBody.h"
#include "record/JournalHeader.h"
#include "record/Script.h"
#include "devices/SimulatedJoystick.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class Journal;
class Replay;

// The clocks the program reads: the monotonic clock, the time of day (hundredths since midnight)
// and the Timer stopwatch (microseconds of the monotonic clock); and, for the input check, the
// monotonic clock at the last pump that took the pilot's input and at the last page presented.
enum class ClockKind { MONOTONIC, DAY, TIMER, TAKE, PRESENT };

// The state the events write.
struct InputDevices {
    MouseReading mouse;          // motion since the last reading, the buttons, the cursor
    MickeyCounter mickeys;       // "mouse counts" into mickeys (--mouse-dpi)
    SimulatedJoystick joystick;  // the joystick a script plugs in
    SimulatedJoystick device;    // the window's real joystick (the one --joystick chose)
    bool focus = false;          // the window has the input focus
    PpmChannels ppm;             // the sound-card transmitter's decoded channels
    // The second joystick (a buddy box's second pilot): the script's, and the window's (the device
    // --buddy chose).
    SimulatedJoystick joystick2{1, SimulatedJoystick::kSecondName, SimulatedJoystick::kSecondGuid};
    SimulatedJoystick device2{};

    // The joystick flown: the script's while it is plugged in (unless it only drives the window's
    // virtual joystick), else the window's.
    const SimulatedJoystick &Flown(bool bScriptDrivesDevice = false) const
    {
        return joystick.Connected() && !bScriptDrivesDevice ? joystick : device;
    }
    const SimulatedJoystick &SecondFlown() const { return joystick2.Connected() ? joystick2 : device2; }
};

class EventQueue {
public:
    explicit EventQueue(int nMouseDpi = MickeyCounter::kDefaultDpi);
    ~EventQueue();
    EventQueue(const EventQueue &) = delete;
    EventQueue &operator=(const EventQueue &) = delete;

    // An event of the backend's own devices. While a journal is replayed only the closing of the
    // window is taken (the viewer watches; the flight is the recorded one), and, while a flight
    // runs, the viewer's camera keys (the keypad and Num Lock), which are not journaled.
    void Push(const ScriptEvent &e);
    // Whether a flight runs (the window captures the pointer then): the replay's viewer may move
    // the camera.
    void SetFlightRuns(bool bFlight) { m_bFlightRuns = bFlight; }
    // Once a pump: the replayed events of this pump, a release held over from the last pump, then
    // every event pushed since, applied in order. A key released in the same pump as its press is
    // held down until the next pump, so that polling sees every tap.
    void Pump(uint64_t nowMicros);
    long Pumps() const { return m_nPumps; }
    // The state the devices start in (a joystick already plugged in): the events pushed so far,
    // applied at once as pump 0. The backends prime the queue before their first pump and before the
    // first reading of a device, whichever comes first, so that a replay primes it at the same point.
    void Prime(uint64_t nowMicros);
    bool Primed() const { return m_bPrimed; }

    // A reading of a platform clock: the live value, or while replaying the recorded one; written
    // to the journals. lineMicros is the monotonic clock the journal line is stamped with.
    uint64_t Reading(ClockKind kind, uint64_t live, uint64_t lineMicros);
    // A read of parallel port n's status register (a port that is not the simulated interface):
    // the live value, or while replaying the recorded one; written to the journals.
    unsigned char StatusReading(int n, unsigned char live);
    // A journal or the history is kept of the run.
    bool Recording() const { return m_bHistory || !m_journals.empty(); }
    // A journal is played (or the run's history, going back in time).
    bool Replaying() const { return m_pReplay != nullptr; }

    // Whether the sound-card transmitter's capture opened: the live answer, or while replaying the
    // recorded one; written to the journals. CaptureOpen: the last answer, until the capture is stopped.
    bool CaptureAnswer(bool live);
    bool CaptureOpen() const { return m_bCaptureOpen; }
    // The sound-card transmitter's receiver (owned; null when none is open, and in a replay): every
    // pump takes its decoded frames and its loss as events of that pump. Null stops the capture.
    void SetPpmReceiver(std::unique_ptr<PpmReceiver> pReceiver)
    {
        m_pReceiver = std::move(pReceiver);
        m_bCaptureOpen = m_bCaptureOpen && m_pReceiver;
    }
    void StopCapture()
    {
        m_pReceiver.reset();
        m_bCaptureOpen = false;
    }
    PpmReceiver *Receiver() const { return m_pReceiver.get(); }
    // The pumps that took an event of the pilot's devices (keys, mouse, joysticks, transmitters),
    // and the monotonic clock of the latest (the window's event log has a "take" line for each).
    long Takes() const { return m_nTakes; }
    uint64_t LastTakeMicros() const { return m_nLastTakeMicros; }

    // The mouse driver's reading; the motion counters restart from 0.
    void ReadMouse(MouseReading &reading);
    InputDevices &Devices() { return m_devices; }

    // The run's journals (not owned; at most two: --record and the flight recorder) and the
    // journal replayed (not owned).
    void AddJournal(Journal *pJournal);
    void SetReplay(Replay *pReplay) { m_pReplay = pReplay; }
    // Journals the quit that a run limit or the program raised outside an event.
    void NoteQuit();

    // The run's history starts (a run starts, with the header of its journals or of the journal
    // it replays). Without it the run cannot go back.
    void StartHistory(const JournalHeader &header);
    bool HasHistory() const { return m_bHistory; }
    const JournalHeader &HistoryHeader() const { return m_historyHeader; }
    // The moment reached: before the next pump.
    JournalBody::Mark HistoryMark() const { return m_history.Here(m_nPumps + 1); }
    // Goes back to a moment of the history (a rewind): the devices and the pumps start again as at
    // the start of the run, the sound card's capture is put aside, and the history up to the mark
    // is handed back, to no journal, until the pump of the mark: there the run goes on from its
    // own devices (or the journal it replays, at its next branch), every key held is released, the
    // capture taken back if the run holds it open, and the journals get a rewind line.
    void FastForward(const JournalBody::Mark &mark);
    bool FastForwarding() const { return m_pFastForward != nullptr; }
    // The clock of the last pump.
    uint64_t PumpMicros() const { return m_nPumpMicros; }

private:
    void StartDevices();
    void EndFastForward();
    void ApplyBatch(const std::vector<ScriptEvent> &batch);
    void PushReceived(uint64_t nowMicros);
    void Apply(const ScriptEvent &e);
    void Journal(const ScriptEvent &e);

    InputDevices m_devices;
    std::vector<ScriptEvent> m_pushed, m_batch, m_held;
    std::vector<int> m_pressedThisPump;
    bool m_bPressed[256] = {};
    std::vector<class Journal *> m_journals;
    Replay *m_pReplay = nullptr;
    long m_nPumps = 0;
    uint64_t m_nPumpMicros = 0;
    bool m_bPumpJournaled = false;
    bool m_bApplyingQuit = false;
    bool m_bPrimed = false;
    bool m_bFlightRuns = false;
    std::vector<ScriptEvent> m_viewer; // the replay's viewer's camera keys
    std::unique_ptr<PpmReceiver> m_pReceiver;
    bool m_bCaptureOpen = false;
    std::vector<PpmDecoder::Frame> m_received;
    long m_nTakes = 0;
    uint64_t m_nLastTakeMicros = 0;
    bool m_bViewerKeyDown[256] = {};
    int m_nMouseDpi;

    bool m_bHistory = false;
    bool m_bPumpInHistory = false;
    JournalHeader m_historyHeader;
    JournalBody m_history;
    std::unique_ptr<Replay> m_pFastForward; // the history played back to the moment gone back to
    Replay *m_pBranchReplay = nullptr;       // meanwhile, the journal replayed (if any)
    long m_nTakeOverPump = 0;
    std::unique_ptr<PpmReceiver> m_pLiveReceiver; // meanwhile, the sound card's capture
};

// The queue of the current run (made afresh by Install).
EventQueue &Events();
void ResetEvents(int nMouseDpi);

} // namespace plat
