/*
 * Each pump runs the capture's new samples through the decoder, keeps a bounded tail of them, and
 * derives frame rate and loss from the pump's own time.
 */
#include "devices/PpmReceiver.h"

namespace plat {

// The capture is declared before the members that read its rate, so it is set first; 48000 Hz
// gives a scope of 2880 samples.
PpmReceiver::PpmReceiver(std::unique_ptr<AudioCapture> capture)
    : m_pCapture(std::move(capture)), m_decoder(m_pCapture->Rate()),
      m_nScope(static_cast<size_t>(static_cast<uint64_t>(m_pCapture->Rate()) * kScopeMicros / 1000000u))
{
}

void PpmReceiver::Pump(uint64_t nowMicros, std::vector<PpmDecoder::Frame> &frames, bool &bLost)
{
    bLost = false;
    m_samples.clear();
    m_pCapture->Take(nowMicros, m_samples);
    const size_t before = frames.size();
    m_decoder.Feed(m_samples.data(), m_samples.size(), frames);
    for (int16_t s : m_samples) {
        m_scope.push_back(s);
        if (m_scope.size() > m_nScope)
            m_scope.pop_front();
    }
    for (size_t i = before; i < frames.size(); ++i)
        m_frameTimes.push_back(nowMicros);
    // Added on the left because nowMicros - 1000000 would wrap during the first second.
    while (!m_frameTimes.empty() && m_frameTimes.front() + 1000000u <= nowMicros)
        m_frameTimes.pop_front();
    if (frames.size() > before) {
        m_bLost = false;
        m_nLastFrameMicros = nowMicros;
    } else if (!m_bLost && nowMicros >= m_nLastFrameMicros + kLostMicros) {
        m_bLost = true;
        bLost = true;
    }
}

} // namespace plat
