// A figure file read into a Figure.
#include "FuzzInput.h"

#include "graphics/Figure.h"

#include <cstdlib>

namespace {

// A count of points or line-block entries whose array would reach 64 KB ends the program with the
// "MEMORY ALLOCATION ERROR" abort report, as it is meant to. Inputs holding a word whose number
// could make such a count (more than 5418; the sum of COLORS and LINES stays below 16256 then) are
// left out, so that every abort the fuzzer finds is a fault.
bool MayAskForTooLargeArray(const uint8_t *data, size_t size)
{
    std::string word;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] >= 0x21 && data[i] <= 0x7E) {
            word += static_cast<char>(data[i]);
            continue;
        }
        if (!word.empty() && std::strtol(word.c_str(), nullptr, 10) > 5418)
            return true;
        word.clear();
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (MayAskForTooLargeArray(data, size))
        return 0;
    fuzz::WriteInput("Input.fig", data, size);
    plat::SetDataDir(fuzz::ScratchDir().string());
    Figure figure;
    fuzz::Refusable([&] { figure.OpenFile("Input.fig"); });
    return 0;
}
