#pragma once
// The machine of a headless run: no window, no sound, no SDL. A simulated clock (starting at 0,
// the day at 10:00:00.00) advances by --dt at every retrace wait and by 1 ms at every idle pump;
// the script's events go into the event queue when the clock reaches their time (the queue's
// devices are this machine's mouse and joystick); pages are presented into memory.

#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "record/EventQueue.h"
#include "platform/Options.h"
#include "record/ScriptPlayer.h"

#include <cstdint>
#include <vector>

namespace plat {

class HeadlessBackend : public Backend {
public:
    // Reads the script that the options name (ending the program on a malformed one).
    explicit HeadlessBackend(const Options &options = Opt());
    HeadlessBackend(const Options &options, std::vector<ScriptEvent> events);

    bool OpenGraphics(std::string &why) override;
    void CloseGraphics() override;
    void Present(int page) override;
    void WaitRetrace() override;
    void ShowPage(int page, bool bRetrace) override;
    void Pump() override;
    void PumpIdle() override;
    uint64_t MonotonicMicros() override;
    uint64_t LastPresentMicros() override { return m_nLastPresentMicros; }
    long StartTimeOfDayHundredths() override;
    void ReadMouse(MouseReading &reading) override;
    void SetMouseCapture(bool bCapture) override;
    bool ReadJoystick(JoystickReading &reading) override;
    std::vector<JoystickDevice> JoystickDevices() override;
    bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw) override;
    void ChooseSecondJoystick(const std::string &choice) override { m_strSecondJoystick = choice; }
    bool ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading) override;
    unsigned JoystickArrivals() override;
    void Sound(int hz) override;
    void NoSound() override;

    // A beep that has ended: its frequency, when it began and how long it sounded.
    struct BeepRecord {
        int hz;
        uint64_t startMicros;
        uint64_t lengthMicros;
    };
    const std::vector<BeepRecord> &Beeps() const { return m_beeps; }
    long Presents() const { return m_nPresents; }

    static constexpr uint64_t kSafetyStopMicros = 600ull * 1000000ull;
    static constexpr long kStartOfDay = 10L * 3600L * 100L; // 10:00:00.00

private:
    void Advance(double seconds);
    // The event queue's devices, primed (see EventQueue::Prime).
    const InputDevices &PrimedDevices();
    void ApplyDueEvents();

    double m_fDt;
    uint64_t m_nSecondsLimit; // 0: none
    double m_fClock = 0.0;    // simulated seconds since start
    ScriptPlayer m_script;
    bool m_bQuitRaised = false;
    bool m_bSafetyStopRaised = false;

    std::string m_strJoystick; // --joystick
    std::string m_strSecondJoystick; // the second joystick's device (ChooseSecondJoystick)

    int m_nSoundHz = 0;
    uint64_t m_nSoundStart = 0;
    std::vector<BeepRecord> m_beeps;

    long m_nPresents = 0;
    uint64_t m_nLastPresentMicros = 0;
};

} // namespace plat
