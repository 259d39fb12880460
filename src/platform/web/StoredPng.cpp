// The web build's screenshots (--screenshot, into the page's file system): a browser has no
// libpng, so the page is written as an RGB PNG whose image data is deflate's stored (uncompressed)
// blocks, which every PNG reader takes. About 660 KB a page.
#include "screen/Png.h"

#include "screen/Screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace plat {

namespace {

const std::array<uint32_t, 256> &CrcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutWord(std::string &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk: length, type, data, the CRC-32 of type and data.
void PutChunk(std::string &out, const char *type, const std::string &data)
{
    PutWord(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body)
        crc = CrcTable()[(crc ^ c) & 0xFF] ^ (crc >> 8);
    out += body;
    PutWord(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks.
std::string Stored(const std::string &raw)
{
    constexpr size_t kBlock = 65535;
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0; at += kBlock) {
        const size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (last)
            break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutWord(z, (b << 16) | a);
    return z;
}

} // namespace

bool WritePng(const Screen &screen, int page, const std::string &path, std::string *why)
{
    std::string raw;
    raw.reserve(static_cast<size_t>(kScreenHeight) * (1 + kScreenWidth * 3));
    for (int y = 0; y < kScreenHeight; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint32_t c = kPalette[screen.Pixel(page, x, y) & 15];
            raw += static_cast<char>((c >> 16) & 0xFF);
            raw += static_cast<char>((c >> 8) & 0xFF);
            raw += static_cast<char>(c & 0xFF);
        }
    }
    std::string header;
    PutWord(header, kScreenWidth);
    PutWord(header, kScreenHeight);
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Stored(raw));
    PutChunk(png, "IEND", "");

    FILE *fp = std::fopen(path.c_str(), "wb");
    if (!fp) {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(png.data(), 1, png.size(), fp) == png.size();
    const bool flushed = std::fflush(fp) == 0;
    const int nWriteErrno = errno;
    const bool closed = std::fclose(fp) == 0;
    if (written && flushed && closed)
        return true;
    if (why)
        *why = std::strerror(nWriteErrno ? nWriteErrno : errno ? errno : EIO);
    std::remove(path.c_str()); // no cut picture is left
    return false;
}

} // namespace plat
