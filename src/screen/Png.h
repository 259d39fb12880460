#pragma once
#include <string>

namespace plat {
class Screen;
// Writes a page of the screen as a 640 x 350 RGB PNG; false when the file cannot be written.
bool WritePng(const Screen &screen, int page, const std::string &path);
} // namespace plat
