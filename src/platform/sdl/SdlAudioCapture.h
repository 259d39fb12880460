#pragma once
// A sound card's capture device through SDL, for the sound-card transmitter: the device that
// --audio-device names (its number among the capture devices or part of its name; the first
// without one), asked for signed 16-bit mono samples at 48 kHz and taken at 44.1 kHz when that is
// what the device gives (at another rate SDL converts to 48 kHz); of a device with more channels
// the first is taken. SDL queues what it captures; Take dequeues it (at most a second of it, so a
// program that stalled does not fall behind).

#include "platform/AudioCapture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class SdlAudioCapture final : public AudioCapture {
public:
    // Opens the chosen device (SDL's audio started); null and the reason when none opens.
    static std::unique_ptr<SdlAudioCapture> Open(const std::string &choice, std::string &why);
    ~SdlAudioCapture() override;
    SdlAudioCapture(const SdlAudioCapture &) = delete;
    SdlAudioCapture &operator=(const SdlAudioCapture &) = delete;

    int Rate() const override { return m_nRate; }
    std::string Name() const override { return "capture device " + m_strName; }
    void Take(uint64_t nowMicros, std::vector<int16_t> &samples) override;
    double BufferMicros() const override { return m_fBufferMicros; }

private:
    SdlAudioCapture(uint32_t device, std::string name, int rate, int channels, int bufferFrames);

    uint32_t m_nDevice;
    std::string m_strName;
    int m_nRate, m_nChannels;
    double m_fBufferMicros;
    std::vector<int16_t> m_buffer;
};

} // namespace plat
