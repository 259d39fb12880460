// A logbook's text read into its lines, summed, and each line written again.
#include "sim/Logbook.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int skipped = 0;
    const auto lines = Logbook::Parse(std::string(reinterpret_cast<const char *>(data), size), skipped);
    Logbook::Sum(lines);
    for (const Logbook::Line &l : lines) {
        // What is written reads back as the same line.
        int again = 0;
        const auto back = Logbook::Parse(Logbook::Format(l), again);
        if (back.size() != 1 || back[0].flight != l.flight || back[0].values != l.values)
            __builtin_trap();
    }
    return 0;
}
