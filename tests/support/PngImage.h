#pragma once
// Reads a PNG written by the program, for checking colours at known places.

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB a pixel, row by row

    bool Load(const std::string &path);
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
