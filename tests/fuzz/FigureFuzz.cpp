// A figure file read into a Figure. Every input either reads or is refused with a message; a count
// past the reader's limit is refused as well, so every abort the fuzzer finds is a fault.
#include "FuzzInput.h"

#include "graphics/Figure.h"
#include "platform/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::WriteInput("Input.fig", data, size);
    plat::SetDataDir(fuzz::ScratchDir().string());
    Figure figure;
    fuzz::Refusable([&] { figure.OpenFile("Input.fig"); });
    return 0;
}
