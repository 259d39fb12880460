/*
 * Plays a file of raw samples at the pace of the clock readings passed in. Open() checks path,
 * size and rate before it opens the file, and returns a source that owns the stream. Each Take()
 * works out how many samples are due since the first call and appends what has not been delivered,
 * so the amount follows the elapsed time and not the number of calls.
 */
#include "devices/AudioFileSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace plat {

std::unique_ptr<AudioFileSource> AudioFileSource::Open(const std::string &path, int rate, std::string &why)
{
    const std::string name = "the audio file " + path;
    std::error_code ec;
    // Tested before fopen(), which could block on a FIFO that has no writer.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = name + (std::filesystem::exists(path, ec) ? " is not a regular file" : " does not exist");
        return nullptr;
    }
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kMaxBytes) {
        why = name + (ec ? " cannot be read (" + ec.message() + ")" : " is larger than 1 GiB");
        return nullptr;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        why = name + ": a rate of " + std::to_string(rate) + " Hz is outside 8000-192000";
        return nullptr;
    }
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = name + " cannot be read (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<AudioFileSource>(new AudioFileSource(f, path, rate, bytes / 2));
}

AudioFileSource::AudioFileSource(FILE *pFile, std::string strPath, int rate, uint64_t nSamples)
    : m_pFile(pFile), m_strPath(std::move(strPath)), m_nRate(rate), m_nSamples(nSamples)
{
}

AudioFileSource::~AudioFileSource()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

void AudioFileSource::Take(uint64_t nowMicros, std::vector<int16_t> &samples)
{
    if (!m_bStarted) {
        m_bStarted = true;
        m_nStartMicros = nowMicros;
    }
    const uint64_t elapsed = nowMicros > m_nStartMicros ? nowMicros - m_nStartMicros : 0;
    // At 48000 Hz, 20000 microseconds make 960 samples due. Counting from the start each time
    // keeps the rounding from adding up over many calls.
    const uint64_t due = std::min(m_nSamples, elapsed * static_cast<uint64_t>(m_nRate) / 1000000u);
    if (due <= m_nDelivered || !m_pFile)
        return;
    // More than a second behind: the older samples are skipped.
    const uint64_t kMost = static_cast<uint64_t>(m_nRate);
    if (due - m_nDelivered > kMost) {
        // At 8000 Hz with 8000 samples delivered and 20000 due, reading goes on at sample 12000,
        // which is byte 24000.
        m_nDelivered = due - kMost;
        if (std::fseek(m_pFile, static_cast<long>(m_nDelivered * 2), SEEK_SET) != 0) {
            m_nSamples = m_nDelivered; // an unreadable file ends here
            return;
        }
    }
    const size_t n = static_cast<size_t>(due - m_nDelivered);
    std::vector<unsigned char> bytes(2 * n);
    const size_t read = std::fread(bytes.data(), 2, n, m_pFile);
    // Joined from single bytes, the low one first, so the machine's byte order does not matter: FE
    // FF gives -2.
    for (size_t i = 0; i < read; ++i)
        samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))));
    m_nDelivered += read;
    if (read < n)
        m_nSamples = m_nDelivered; // cut short (the file changed under the program): its end
}

} // namespace plat
