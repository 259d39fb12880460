// A settings.conf text read over the defaults: every value it gives is one of its setting's, and
// what is written reads back the same.
#include "FuzzInput.h"

#include "sim/Settings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Settings::Values values = Settings::Defaults();
    Settings::Parse(std::string(reinterpret_cast<const char *>(data), size), "settings.conf", values);
    if (values.size() != Settings::Defaults().size())
        __builtin_trap(); // every setting once, none more
    const std::string text = Settings::Text(values);
    Settings::Values again = Settings::Defaults();
    if (!Settings::Parse(text, "settings.conf", again).empty() || again != values)
        __builtin_trap(); // what is written reads back the same
    return 0;
}
