#pragma once
// What the program prints on standard output while a capture runs, kept instead of shown: the
// data-file readers report what they read and why a file is refused there, and a file read only
// to see whether it reads (a model listed in the menus) is read quietly.

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

class OutputCapture {
public:
    // At most this much of the output is kept (the rest is dropped).
    static constexpr size_t kMaxBytes = 64 * 1024;

    // Starts the capture. Where no temporary file can be made, the output is shown as usual and
    // the text is empty.
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    // Ends the capture and returns what was printed.
    std::string End();

private:
    int m_nSavedOut = -1;
    std::FILE *m_fp = nullptr;
};

} // namespace plat
