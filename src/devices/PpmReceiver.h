#pragma once
// The sound-card transmitter's receiver: takes the samples of its capture at every pump, decodes
// them (PpmDecoder) and says which valid frames came and when the signal is lost (no valid frame
// for kLostMicros of the backend's clock, whether the samples carry no train or stopped coming).
// It keeps the last kScopeMicros of samples and the frame rate for the ppm diagnostic.

#include "devices/PpmDecoder.h"
#include "platform/AudioCapture.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace plat {

class PpmReceiver {
public:
    static constexpr uint64_t kLostMicros = 100000;
    static constexpr uint64_t kScopeMicros = 60000;

    explicit PpmReceiver(std::unique_ptr<AudioCapture> capture);

    // The frames decoded since the last pump; bLost is true at the pump where the signal became
    // lost (once, until a valid frame comes again).
    void Pump(uint64_t nowMicros, std::vector<PpmDecoder::Frame> &frames, bool &bLost);

    const AudioCapture &Capture() const { return *m_pCapture; }
    const PpmDecoder &Decoder() const { return m_decoder; }
    bool Lost() const { return m_bLost; }
    // The last kScopeMicros of samples, the oldest first.
    std::vector<int16_t> Scope() const { return {m_scope.begin(), m_scope.end()}; }
    // Valid frames in the second before the last pump.
    double FrameRate() const { return static_cast<double>(m_frameTimes.size()); }

private:
    std::unique_ptr<AudioCapture> m_pCapture;
    PpmDecoder m_decoder;
    std::vector<int16_t> m_samples;
    std::deque<int16_t> m_scope;
    size_t m_nScope;
    std::deque<uint64_t> m_frameTimes; // the pumps' times of the valid frames of the last second
    bool m_bLost = true;
    uint64_t m_nLastFrameMicros = 0;
};

} // namespace plat
