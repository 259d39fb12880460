#pragma once
// The sound-card transmitter as the event queue holds it: the channels of its last valid frame
// ("ppm frame" events, decoded from the capture, journaled and replayed) and whether its signal is
// lost ("ppm lost": no valid frame for 100 ms; also before the first frame). It is read as a
// joystick device of its own, "PPM TRANSMITTER", keyed "ppm" in joysticks.conf: its nine channels
// are the device's axes, a pulse width of 700-2300 us the axis position -32768..32767 (1500 the
// middle), so that the mapping and the calibration of joysticks serve it; it has no buttons.

#include "platform/DeviceReadings.h"

namespace plat {

class PpmChannels {
public:
    static constexpr int kChannels = 9;
    static constexpr int kMiddleMicros = 1500, kHalfTravelMicros = 800;
    static const char *const kName; // "PPM TRANSMITTER"
    static const char *const kKey;  // "ppm", in place of a GUID

    // A valid frame of n channels (the others keep their widths), in microseconds.
    void SetFrame(int n, const int *widthMicros);
    void Lose() { m_bLost = true; }
    bool Lost() const { return m_bLost; }
    bool HadFrame() const { return m_nFrames > 0; }
    long Frames() const { return m_nFrames; }
    int Channels() const { return m_nChannels; }
    int Width(int i) const { return i >= 0 && i < kChannels ? m_nWidth[i] : 0; }

    JoystickDevice Device() const;
    // The channels as device axes; false before the first frame (there is nothing to read yet).
    bool Read(RawJoystickReading &raw) const;
    // A pulse width as an axis position.
    static int Position(int widthMicros);

private:
    bool m_bLost = true;
    long m_nFrames = 0;
    int m_nChannels = 0;
    int m_nWidth[kChannels] = {};
};

} // namespace plat
