// A headless-run script file loaded into its events.
#include "FuzzInput.h"

#include "platform/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz::WriteInput("Input.script", data, size);
    fuzz::Refusable([&] { plat::Script::Load(path); });
    return 0;
}
