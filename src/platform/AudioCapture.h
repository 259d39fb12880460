#pragma once
// A source of sound-card samples for the sound-card transmitter: signed 16 bits, one channel, at
// the source's rate. The window's capture device (src/platform/sdl) and a recorded file
// (devices/AudioFileSource) are sources.

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    virtual int Rate() const = 0;
    // What it is, for the diagnostics ("capture device <name>", "file <path>").
    virtual std::string Name() const = 0;
    // Appends the samples that have come in by nowMicros of the backend's clock since the last call;
    // never waits.
    virtual void Take(uint64_t nowMicros, std::vector<int16_t> &samples) = 0;
    // How long the samples wait in the source's own buffer before they can be taken (0: none).
    virtual double BufferMicros() const { return 0; }
};

} // namespace plat
