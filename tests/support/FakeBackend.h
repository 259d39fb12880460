/*
 * Answers platform calls from plain fields, so a test sets the inputs beforehand and reads the
 * recorded output afterwards. Time advances only in WaitRetrace and PumpIdle or when the test
 * writes micros, so a loop that waits without either never sees it move. The destructor puts back
 * the backend that was installed before, so nested fakes must end in reverse order.
 */
#pragma once
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
// A platform backend for unit tests: a clock the test moves by hand, mouse and joystick readings
// the test sets, the pages presented and the sounds made. Installed for its lifetime.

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
    void Present(int page) override { presented.push_back(page); }
    void WaitRetrace() override { micros += retraceMicros; }
    void Pump() override { ++pumps; }
    // The clock moves before onIdle runs, so the callback sees the new time; five calls add 5000
    // microseconds.
    void PumpIdle() override
    {
        ++pumps;
        micros += 1000;
        if (onIdle)
            onIdle();
    }
    uint64_t MonotonicMicros() override { return micros; }
    long StartTimeOfDayHundredths() override { return startOfDay; }
    // Movement is handed out once: dx and dy are cleared after the copy, while the other readings
    // stay until the test changes them.
    void ReadMouse(plat::MouseReading &reading) override
    {
        reading = mouse;
        mouse.dx = mouse.dy = 0;
    }
    void SetMouseCapture(bool bCapture) override { captured = bCapture; }
    bool ReadJoystick(plat::JoystickReading &reading) override
    {
        reading = joystick;
        return joystickPresent;
    }
    void Sound(int hz) override { sounds.push_back(hz); }
    void NoSound() override { sounds.push_back(0); }

    bool graphicsAvailable = true;
    uint64_t micros = 0;
    uint64_t retraceMicros = 16667;
    long startOfDay = 10L * 3600 * 100;
    long pumps = 0;
    std::vector<int> presented;
    std::vector<int> sounds;
    plat::MouseReading mouse;
    bool captured = false;
    plat::JoystickReading joystick;
    bool joystickPresent = false;
    void (*onIdle)() = nullptr;

private:
    plat::Backend *previous;
};
