#pragma once
#include <string>

namespace plat {
class Screen;
// Writes a page of the screen as a 640 x 350 RGB PNG; false (with why, when given) when the file
// cannot be written, and then no cut file is left.
bool WritePng(const Screen &screen, int page, const std::string &path, std::string *why = nullptr);
} // namespace plat
