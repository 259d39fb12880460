#pragma once
// A recorded sound-card capture played as if it came in now (--audio-file FILE, --audio-rate N):
// raw signed 16-bit little-endian mono samples at the given rate, no header, handed over at the
// pace of the backend's clock from the first time samples are taken; after its end nothing comes.
// The file is hostile input: it must be a regular file of at most kMaxBytes (an odd last byte is
// left out); it is read a piece at a time, and a program that fell behind by more than a second
// skips ahead, so that the recording keeps the clock's pace.

#include "platform/AudioCapture.h"

#include <cstdio>
#include <memory>
#include <string>

namespace plat {

class AudioFileSource final : public AudioCapture {
public:
    static constexpr uint64_t kMaxBytes = 1ull << 30; // 3 hours at 48 kHz
    static constexpr int kMinRate = 8000, kMaxRate = 192000;

    // Opens the file; null and the reason ("the audio file <path> ...") when it cannot be played.
    static std::unique_ptr<AudioFileSource> Open(const std::string &path, int rate, std::string &why);
    ~AudioFileSource() override;

    int Rate() const override { return m_nRate; }
    std::string Name() const override { return "file " + m_strPath; }
    void Take(uint64_t nowMicros, std::vector<int16_t> &samples) override;

private:
    AudioFileSource(FILE *pFile, std::string strPath, int rate, uint64_t nSamples);

    FILE *m_pFile;
    std::string m_strPath;
    int m_nRate;
    uint64_t m_nSamples;       // in the file
    uint64_t m_nDelivered = 0; // handed over or skipped
    bool m_bStarted = false;
    uint64_t m_nStartMicros = 0;
};

} // namespace plat
