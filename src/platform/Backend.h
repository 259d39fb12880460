#pragma once
// The machine under the program. The program's classes reach the window, the clock and the
// devices only through this interface; src/platform/sdl and src/platform/headless fill it in.
// Nothing here includes SDL or a Linux header.

#include "platform/AudioCapture.h"
#include "platform/DeviceReadings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Backend {
public:
    virtual ~Backend() = default;

    // Graphics mode: a window (or the headless memory display).
    virtual bool OpenGraphics(std::string &why) = 0;
    virtual void CloseGraphics() = 0;
    // Shows a page of the Screen now.
    virtual void Present(int page) = 0;
    // Waits for the start of the next vertical retrace (vsync, or 60 Hz pacing; headless: the
    // simulated clock advances by --dt).
    virtual void WaitRetrace() = 0;
    // The frame boundary: shows the page, paces and pumps the events once, so that what this pump
    // takes is drawn into the next page and shown by the next call. bRetrace: a Flip that waits
    // for the retrace (headless, the clock advances by --dt only then).
    virtual void ShowPage(int page, bool bRetrace)
    {
        Present(page);
        if (bRetrace)
            WaitRetrace();
        Pump();
    }

    // Events: Pump never blocks; PumpIdle pumps and then idles about 1 ms (headless: the
    // simulated clock advances by 1 ms).
    virtual void Pump() = 0;
    virtual void PumpIdle() = 0;

    // Microseconds since start-up (headless: the simulated clock).
    virtual uint64_t MonotonicMicros() = 0;
    // The clock when the last page was presented.
    virtual uint64_t LastPresentMicros() { return MonotonicMicros(); }
    // Local time of day at start-up, in hundredths of a second since midnight.
    virtual long StartTimeOfDayHundredths() = 0;

    virtual void ReadMouse(MouseReading &reading) = 0;
    virtual void SetMouseCapture(bool bCapture) = 0;
    // False when no joystick answers (the game-port reading times out).
    virtual bool ReadJoystick(JoystickReading &reading) = 0;
    // The attached joystick devices; the chosen one (--joystick) and its reading before the mapping
    // (false when it is not attached).
    virtual std::vector<JoystickDevice> JoystickDevices() { return {}; }
    virtual bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw)
    {
        (void)device;
        (void)raw;
        return false;
    }
    // How many times a joystick has been plugged in since start-up (each arrival counts once).
    virtual unsigned JoystickArrivals() { return 0; }
    // The second joystick (a buddy box's second pilot): the attached device that choice names (its
    // number or part of its name, as --joystick names one; empty: none), its reading through its
    // mapping; false when it is not attached.
    virtual void ChooseSecondJoystick(const std::string &choice) { (void)choice; }
    virtual bool ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading)
    {
        (void)device;
        (void)reading;
        return false;
    }

    // A sound-card capture device for the sound-card transmitter: its number or part of its name
    // (empty: the first one); null and the reason when there is none.
    virtual std::unique_ptr<AudioCapture> OpenAudioCapture(const std::string &choice, std::string &why)
    {
        (void)choice;
        why = "this run has no sound card (--audio-file plays a recording)";
        return nullptr;
    }

    // The speaker: a square wave of hz until NoSound.
    virtual void Sound(int hz) = 0;
    virtual void NoSound() = 0;
};
Backend &Current();
// The program entry installs one before anything runs. Installing starts a new run: the shown-page
// count and the quit state start afresh (tests install several backends in one process).
void Install(Backend *pBackend);
bool HasBackend();

} // namespace plat
