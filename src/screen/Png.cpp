#include "screen/Png.h"

#include "screen/Screen.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace plat {

bool WritePng(const Screen &screen, int page, const std::string &path)
{
    FILE *fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A failed write (a full disk) leaves no cut picture behind: the file is removed when it is a
    // regular one (a screenshot into a device is left alone).
    std::error_code ec;
    const bool bRegular = std::filesystem::is_regular_file(path, ec) && !std::filesystem::is_symlink(path, ec);
    auto fail = [&]() {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        if (bRegular)
            std::remove(path.c_str());
        return false;
    };
    if (!png || !info || setjmp(png_jmpbuf(png)))
        return fail();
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
    const bool bWritten = std::fflush(fp) == 0 && !std::ferror(fp);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(fp) != 0 || !bWritten) {
        if (bRegular)
            std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace plat
