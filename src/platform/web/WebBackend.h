#pragma once
// The machine of a run in a browser page (the web build, Emscripten): the visible page scaled
// sharply into the page's canvas on a 4:3 area (full window or full screen); the keyboard's events
// by physical key code, the mouse by pointer lock in mickeys (--mouse-dpi), the Gamepad API's
// gamepads as the game port, Web Audio's square wave for the speaker and performance.now() for the
// clock. The program's loops keep their shape: at the frame boundary (ShowPage) and at every idle
// pump the backend gives the browser its turn (Asyncify unwinds the program's stack and winds it
// back), and the frames follow the browser's animation frames, paced to 60 Hz whatever the
// display's rate. The page's script (page/volantor-page.js) holds the browser's side.

#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/FramePacer.h"
#include "platform/Options.h"
#include "platform/web/WebGamepads.h"
#include "screen/PageScaler.h"

#include <cstdint>
#include <vector>

namespace plat {

class SimulatedJoystick;

class WebBackend : public Backend {
public:
    explicit WebBackend(const Options &options = Opt());

    bool OpenGraphics(std::string &why) override;
    void CloseGraphics() override;
    void Present(int page) override;
    void WaitRetrace() override;
    void ShowPage(int page, bool bRetrace) override;
    void Pump() override;
    void PumpIdle() override;
    uint64_t MonotonicMicros() override;
    long StartTimeOfDayHundredths() override;
    void ReadMouse(MouseReading &reading) override;
    void SetMouseCapture(bool bCapture) override;
    bool ReadJoystick(JoystickReading &reading) override;
    std::vector<JoystickDevice> JoystickDevices() override;
    bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw) override;
    bool ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading) override;
    unsigned JoystickArrivals() override;
    void Sound(int hz) override;
    void NoSound() override;

    // Largest canvas the page is scaled into, in device pixels; a larger window shows it stretched.
    static constexpr int kMaxCanvasWidth = 2560, kMaxCanvasHeight = 1920;

private:
    // Primes the event queue with the gamepad's state (see EventQueue::Prime).
    void PrimeEvents();
    // The page's keyboard, mouse, focus and quit events since the last pump, into the queue.
    void TakePageEvents();
    const SimulatedJoystick &Flown();

    double m_fStartMs;
    long m_nStartOfDay;
    bool m_bOpen = false;
    bool m_bUnpaced;
    FramePacer m_pacer;

    PageScaler m_scaler;
    int m_nCanvasW = 0, m_nCanvasH = 0;
    std::vector<uint32_t> m_pixels;  // the canvas's pixels, RGBA in memory order
    std::vector<uint8_t> m_shown;    // the page the canvas shows
    bool m_bFresh = true;            // the canvas must be drawn whole at the next present

    WebGamepads m_gamepads;
};

} // namespace plat
