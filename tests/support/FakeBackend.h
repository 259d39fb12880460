#pragma once
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/KeyDelivery.h"
// A platform backend for unit tests: a clock the test moves by hand, mouse and joystick readings
// the test sets, keyboard bytes handed to the key handler one a pump, the pages presented and the
// sounds made. Installed for its lifetime; the previous backend comes back afterwards.

#include <deque>
#include <functional>
#include <vector>

class FakeBackend : public plat::Backend {
public:
    FakeBackend() : previous(plat::HasBackend() ? &plat::Current() : nullptr) { plat::Install(this); }
    ~FakeBackend() override { plat::Install(previous); }

    bool OpenGraphics(std::string &why) override
    {
        if (!graphicsAvailable)
            why = "no display";
        return graphicsAvailable;
    }
    void CloseGraphics() override {}
    void Present(int page) override
    {
        presented.push_back(page);
        if (onPresent)
            onPresent(Presents());
    }
    void WaitRetrace() override { micros += retraceMicros; }
    void Pump() override
    {
        ++pumps;
        DeliverKeyByte();
    }
    void PumpIdle() override
    {
        ++pumps;
        micros += 1000;
        DeliverKeyByte();
        if (onIdle)
            onIdle();
    }
    uint64_t MonotonicMicros() override { return micros; }
    long StartTimeOfDayHundredths() override { return startOfDay; }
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
    void Sound(int hz) override { sounds.push_back(hz); }
    void NoSound() override { sounds.push_back(0); }

    // A key pressed and released: its make and break bytes, one a pump.
    void TapKey(unsigned char code)
    {
        keyBytes.push_back(code);
        keyBytes.push_back(static_cast<unsigned char>(code | 0x80));
    }
    int Presents() const { return static_cast<int>(presented.size()); }

    bool graphicsAvailable = true;
    uint64_t micros = 0;
    uint64_t retraceMicros = 16667;
    long startOfDay = 10L * 3600 * 100;
    long pumps = 0;
    std::vector<int> presented;
    std::function<void(int)> onPresent; // called with the count of pages presented
    std::vector<int> sounds;
    std::deque<unsigned char> keyBytes; // handed to the key handler one a pump, as a keyboard sends them
    plat::MouseReading mouse;
    bool captured = false;
    int mouseReads = 0;
    plat::JoystickReading joystick;
    bool joystickPresent = true;
    int joystickReads = 0;
    std::function<void()> onIdle; // called at every idle pump

private:
    void DeliverKeyByte()
    {
        if (keyBytes.empty())
            return;
        const unsigned char b = keyBytes.front();
        keyBytes.pop_front();
        plat::DeliverKeyByte(b);
    }

    plat::Backend *previous;
};
