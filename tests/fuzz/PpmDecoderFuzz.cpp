// A recorded capture (--audio-file) decoded: the bytes as signed 16-bit little-endian samples at
// the rate the first byte chooses, fed in blocks the second byte sizes. Every frame the decoder
// gives must hold 4-9 channels within their range.
#include "devices/PpmDecoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int rates[4] = {44100, 48000, 8000, 192000};
    plat::PpmDecoder decoder(rates[data[0] % 4]);
    const size_t block = 1 + data[1];
    std::vector<int16_t> samples;
    for (size_t i = 2; i + 1 < size; i += 2)
        samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(data[i] | (data[i + 1] << 8))));
    std::vector<plat::PpmDecoder::Frame> frames;
    for (size_t at = 0; at < samples.size(); at += block)
        decoder.Feed(samples.data() + at, std::min(block, samples.size() - at), frames);
    for (const plat::PpmDecoder::Frame &f : frames) {
        if (f.channels < plat::PpmDecoder::kMinChannels || f.channels > plat::PpmDecoder::kMaxChannels)
            __builtin_trap();
        for (int c = 0; c < f.channels; ++c)
            if (!(f.widthMicros[c] >= plat::PpmDecoder::kMinWidthMicros - plat::PpmDecoder::kWidthToleranceMicros &&
                  f.widthMicros[c] <= plat::PpmDecoder::kMaxWidthMicros + plat::PpmDecoder::kWidthToleranceMicros))
                __builtin_trap();
    }
    return 0;
}
