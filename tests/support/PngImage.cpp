/*
 * Decodes a PNG through libpng's simplified API and packs each pixel into one integer, touching
 * the members only once decoding has succeeded.
 */
#include "support/PngImage.h"

#include <png.h>

#include <cstdio>

bool PngImage::Load(const std::string &path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // libpng converts the source to this format, so three bytes per pixel hold below.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr))
        return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(static_cast<size_t>(width) * height);
    // Bytes 0x12, 0x34, 0x56 become 0x123456.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (uint32_t(buffer[i * 3]) << 16) | (uint32_t(buffer[i * 3 + 1]) << 8) | buffer[i * 3 + 2];
    return true;
}
