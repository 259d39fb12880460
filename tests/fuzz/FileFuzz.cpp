// The word tokenizer on any file: every word and comment up to the end, with the line count of
// error reports, in a buffer whose size the first byte chooses.
#include "FuzzInput.h"

#include "deffile/File.h"
#include "platform/DataFiles.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int nBuffer = 1 + data[0] % 64;
    fuzz::WriteInput("Input.def", data + 1, size - 1);
    plat::SetDataDir(fuzz::ScratchDir().string());
    File file;
    if (!file.Open("Input.def", "rb"))
        return 0;
    fuzz::Refusable([&] {
        std::vector<char> word(nBuffer);
        for (int n = 0; n < 100000; ++n) {
            file.GetNextWord(word.data(), nBuffer, n & 1);
            if (word[0] == 0)
                break;
            if (word[0] == '#')
                file.GotoEndOfLine();
            if (word[0] == '!')
                file.PrintErrorLine("");
        }
        file.PrintErrorLine("end");
    });
    if (file.m_fp != nullptr)
        file.Close();
    return 0;
}
