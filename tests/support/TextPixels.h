#pragma once
// The pixels that a text puts on an empty page when drawn alone with the Screen's stroked font,
// for checking that a page or a screenshot shows that text in its colour at that place.

#include "screen/Screen.h"

#include <memory>
#include <utility>
#include <vector>

inline std::vector<std::pair<int, int>> TextPixels(int x, int y, int nSize, const char *text, int nHoriz = 0,
                                                   int nVert = 2)
{
    auto screen = std::make_unique<plat::Screen>();
    screen->SetTextStyle(2, 0, nSize);
    screen->SetTextJustify(nHoriz, nVert);
    screen->SetColor(15);
    screen->OutTextXY(x, y, text);
    std::vector<std::pair<int, int>> pixels;
    for (int py = 0; py < plat::kScreenHeight; ++py)
        for (int px = 0; px < plat::kScreenWidth; ++px)
            if (screen->Pixel(0, px, py) != 0)
                pixels.emplace_back(px, py);
    return pixels;
}

// How many of the text's pixels satisfy shows(x, y) (for example: hold the text's colour).
template <typename Shows> size_t TextPixelsShown(const std::vector<std::pair<int, int>> &pixels, Shows shows)
{
    size_t n = 0;
    for (const auto &p : pixels)
        n += shows(p.first, p.second) ? 1 : 0;
    return n;
}
