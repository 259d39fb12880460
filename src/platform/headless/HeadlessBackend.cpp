/*
 * Runs the program on a simulated clock with scripted devices. WaitRetrace, PumpIdle and a
 * ShowPage with bRetrace move the clock; they, like a plain Pump, then call ApplyDueEvents, which
 * queues the script's due events, adds a quit past the time limit and pumps the queue. Input reads
 * are answered from the queue's devices, and sounds are only recorded and reported.
 */
#include "platform/DeviceReadings.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "platform/headless/HeadlessBackend.h"

#include "record/EventQueue.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plat {

HeadlessBackend::HeadlessBackend(const Options &options)
    : HeadlessBackend(options, options.script.empty() ? std::vector<ScriptEvent>() : Script::Load(options.script))
{
}

HeadlessBackend::HeadlessBackend(const Options &options, std::vector<ScriptEvent> events)
    : m_fDt(options.dt), m_nSecondsLimit(0), m_script(std::move(events)), m_strJoystick(options.joystick)
{
    // Held in whole microseconds to compare with the clock: 1.5 becomes 1500000. Zero or less
    // leaves 0, no limit.
    if (options.seconds > 0.0)
        m_nSecondsLimit = static_cast<uint64_t>(std::llround(options.seconds * 1e6));
}

bool HeadlessBackend::OpenGraphics(std::string &) { return true; }

void HeadlessBackend::CloseGraphics() {}

// The page stays in the Screen, where screenshots read it; presenting counts and notes the time.
void HeadlessBackend::Present(int)
{
    ++m_nPresents;
    m_nLastPresentMicros = MonotonicMicros();
}

void HeadlessBackend::WaitRetrace()
{
    Advance(m_fDt);
    ApplyDueEvents();
}

// The frame boundary: presents, advances the clock at a Flip, and pumps once.
void HeadlessBackend::ShowPage(int page, bool bRetrace)
{
    // Presented before the clock moves, so the noted time is that of the page and not of the
    // retrace after it.
    Present(page);
    if (bRetrace)
        Advance(m_fDt);
    ApplyDueEvents();
}

void HeadlessBackend::Pump() { ApplyDueEvents(); }

void HeadlessBackend::PumpIdle()
{
    // Without this millisecond, a loop that waits for time to pass by idling would never end.
    Advance(0.001);
    ApplyDueEvents();
}

// Rounded because the clock is a sum of binary fractions: 0.0029999999 s must give 3000, where a
// plain cast would give 2999.
uint64_t HeadlessBackend::MonotonicMicros() { return static_cast<uint64_t>(std::llround(m_fClock * 1e6)); }

long HeadlessBackend::StartTimeOfDayHundredths() { return kStartOfDay; }

void HeadlessBackend::Advance(double seconds)
{
    // The clock never runs backwards; the unsigned subtraction in NoSound relies on it.
    if (seconds > 0.0)
        m_fClock += seconds;
}

void HeadlessBackend::ApplyDueEvents()
{
    const uint64_t now = MonotonicMicros();
    EventQueue &events = Events();
    // The script's events go in first, then the quit, and the pump follows, so all that is due at
    // this time is in the queue when it is pumped.
    m_script.PushDue(now, events);
    // Strictly later than the limit: a clock exactly at it still runs on. The flag keeps later
    // pumps from pushing another quit.
    if (m_nSecondsLimit > 0 && now > m_nSecondsLimit && !m_bQuitRaised && !Quitting()) {
        m_bQuitRaised = true;
        ScriptEvent quit;
        quit.kind = ScriptEvent::QUIT;
        events.Push(quit);
    }
    events.Pump(now);
    // Applies only without a time limit, and not to a replay.
    if (m_nSecondsLimit == 0 && now > kSafetyStopMicros && !m_bSafetyStopRaised && !events.Replaying()) {
        // A wait that nothing in the script ends must not hang a test.
        std::fprintf(stderr, "volantor: headless run stopped after %llu simulated seconds without --seconds\n",
                     static_cast<unsigned long long>(kSafetyStopMicros / 1000000u));
        // Set before Exit, so that a pump made on the way out does not report and exit again.
        m_bSafetyStopRaised = true;
        Exit(2);
    }
}


// The joystick queries fetch the devices through here, so the queue is primed at the present time
// before its state is read.
const InputDevices &HeadlessBackend::PrimedDevices()
{
    Events().Prime(MonotonicMicros());
    return Events().Devices();
}

void HeadlessBackend::ReadMouse(MouseReading &reading) { Events().ReadMouse(reading); }

// No pointer to capture: the script moves the mouse.
void HeadlessBackend::SetMouseCapture(bool) {}

bool HeadlessBackend::ReadJoystick(JoystickReading &reading)
{
    const SimulatedJoystick &joystick = PrimedDevices().Flown();
    JoystickDevice device = joystick.Device();
    // The choice is tested first: a joystick that was not chosen leaves reading untouched.
    return IsChosenJoystick(device, m_strJoystick) && joystick.ReadPort(reading);
}

std::vector<JoystickDevice> HeadlessBackend::JoystickDevices()
{
    const SimulatedJoystick &joystick = PrimedDevices().Flown();
    if (!joystick.Connected())
        return {};
    return {joystick.Device()};
}

bool HeadlessBackend::ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw)
{
    const SimulatedJoystick &joystick = PrimedDevices().Flown();
    // Filled in even when the result is false; raw is written only on success.
    device = joystick.Device();
    if (!joystick.Connected() || !IsChosenJoystick(device, m_strJoystick))
        return false;
    joystick.Read(raw);
    return true;
}

bool HeadlessBackend::ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading)
{
    // The script's second joystick answers to the choice; a window's (a journal replayed) was the
    // device chosen when it was recorded.
    const InputDevices &devices = PrimedDevices();
    const SimulatedJoystick &joystick = devices.SecondFlown();
    device = joystick.Device();
    // An empty choice means no second joystick. The name is compared only when the script's own
    // second joystick is connected.
    return !m_strSecondJoystick.empty() &&
           (!devices.joystick2.Connected() || IsChosenJoystick(device, m_strSecondJoystick)) &&
           joystick.ReadPort(reading);
}

unsigned HeadlessBackend::JoystickArrivals()
{
    const InputDevices &devices = PrimedDevices();
    // The sum rises when either joystick arrives, so a caller can watch one number.
    return devices.joystick.Arrivals() + devices.device.Arrivals();
}

void HeadlessBackend::Sound(int hz)
{
    // A sound still playing is ended and recorded before the next begins; zero or a negative hz
    // just ends it.
    NoSound();
    if (hz <= 0)
        return;
    m_nSoundHz = hz;
    m_nSoundStart = MonotonicMicros();
}

void HeadlessBackend::NoSound()
{
    // A frequency of 0 marks silence, so repeated calls record nothing more.
    if (m_nSoundHz == 0)
        return;
    const uint64_t now = MonotonicMicros();
    // The record is made when the sound ends, as its length is known only then: begun at 1.000 s
    // and ended at 1.250 s, it is reported as 250 ms at 1.000 s.
    BeepRecord beep{m_nSoundHz, m_nSoundStart, now - m_nSoundStart};
    m_beeps.push_back(beep);
    m_nSoundHz = 0;
    std::fprintf(stderr, "volantor: beep %d Hz for %llu ms at %.3f s\n", beep.hz,
                 static_cast<unsigned long long>(beep.lengthMicros / 1000u), beep.startMicros / 1e6);
}

} // namespace plat
