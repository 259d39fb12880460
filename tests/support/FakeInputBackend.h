#pragma once
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/KeyDelivery.h"
// A small platform backend for the input tests: a simulated clock, a mouse and a game port whose
// readings the test sets. Installed for the life of the object; the previous backend comes back
// afterwards.

#include <deque>
#include <functional>

namespace testinput {

class FakeInputBackend : public plat::Backend {
public:
    FakeInputBackend()
    {
        m_pPrevious = plat::HasBackend() ? &plat::Current() : nullptr;
        plat::Install(this);
    }
    ~FakeInputBackend() override { plat::Install(m_pPrevious); }

    bool OpenGraphics(std::string &) override { return true; }
    void CloseGraphics() override {}
    void Present(int) override
    {
        ++presents;
        if (onPresent)
            onPresent(presents);
    }
    void WaitRetrace() override { micros += 16667; }
    void Pump() override { RunPumpHooks(); }
    void PumpIdle() override
    {
        micros += 1000;
        RunPumpHooks();
    }
    uint64_t MonotonicMicros() override { return micros; }
    long StartTimeOfDayHundredths() override { return 36000L * 100L; }

    // The mouse: motion is handed out once, as the driver's counters are.
    void ReadMouse(plat::MouseReading &reading) override
    {
        reading = mouse;
        mouse.dx = mouse.dy = 0;
        ++mouseReads;
    }
    void SetMouseCapture(bool bCapture) override { captured = bCapture; }
    bool ReadJoystick(plat::JoystickReading &reading) override
    {
        ++joystickReads;
        if (!joystickPresent)
            return false;
        reading = joystick;
        return true;
    }
    void Sound(int) override {}
    void NoSound() override {}

    // Bytes handed to the keyboard handler one per pump, as a keyboard would send them.
    std::deque<unsigned char> keyBytes;
    void TapKey(unsigned char code)
    {
        keyBytes.push_back(code);
        keyBytes.push_back(static_cast<unsigned char>(code | 0x80));
    }
    void RunPumpHooks()
    {
        if (!keyBytes.empty()) {
            unsigned char b = keyBytes.front();
            keyBytes.pop_front();
            plat::DeliverKeyByte(b);
        }
    }

    uint64_t micros = 0;
    int presents = 0;
    std::function<void(int)> onPresent; // called with the count of shown pages
    plat::MouseReading mouse;
    bool captured = false;
    int mouseReads = 0;
    plat::JoystickReading joystick;
    bool joystickPresent = true;
    int joystickReads = 0;

private:
    plat::Backend *m_pPrevious;
};

} // namespace testinput
