#include "screen/Png.h"

#include "screen/Screen.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace plat {

namespace {

// libpng's errors end the write through its jump, silently: the caller says what failed.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

} // namespace

bool WritePng(const Screen &screen, int page, const std::string &path, std::string *why)
{
    FILE *fp = std::fopen(path.c_str(), "wb");
    if (!fp) {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A failed write (a full disk) leaves no cut picture behind: the file is removed when it is a
    // regular one (a screenshot into a device is left alone).
    std::error_code ec;
    const bool bRegular = std::filesystem::is_regular_file(path, ec) && !std::filesystem::is_symlink(path, ec);
    auto fail = [&](int nErrno) {
        if (why)
            *why = std::strerror(nErrno ? nErrno : EIO);
        if (bRegular)
            std::remove(path.c_str());
        return false;
    };
    errno = 0;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        const int nErrno = errno;
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        return fail(nErrno);
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(kScreenWidth * 3);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            uint32_t c = kPalette[screen.Pixel(page, x, y) & 15];
            row[x * 3 + 0] = (c >> 16) & 0xFF;
            row[x * 3 + 1] = (c >> 8) & 0xFF;
            row[x * 3 + 2] = c & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool bWritten = std::fflush(fp) == 0 && !std::ferror(fp);
    const int nErrno = errno;
    if (std::fclose(fp) != 0 || !bWritten)
        return fail(bWritten ? errno : nErrno);
    return true;
}

} // namespace plat
