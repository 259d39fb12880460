/*
 * Points the standard output descriptor at a temporary file for the object's lifetime or until
 * End, which puts the saved descriptor back and reads the file. A null m_fp means that no capture
 * runs, so a second End, or the destructor after it, returns at once.
 */
#include "platform/OutputCapture.h"

#include <unistd.h>

namespace plat {

OutputCapture::OutputCapture()
{
    // Text buffered earlier must reach the real output first, or it would land in the file.
    std::fflush(stdout);
    m_fp = std::tmpfile();
    if (m_fp == nullptr)
        return;
    m_nSavedOut = ::dup(STDOUT_FILENO);
    if (m_nSavedOut < 0 || ::dup2(::fileno(m_fp), STDOUT_FILENO) < 0) {
        if (m_nSavedOut >= 0)
            ::close(m_nSavedOut);
        m_nSavedOut = -1;
        std::fclose(m_fp);
        m_fp = nullptr;
    }
}

OutputCapture::~OutputCapture() { End(); }

std::string OutputCapture::End()
{
    if (m_fp == nullptr)
        return "";
    std::fflush(stdout);
    ::dup2(m_nSavedOut, STDOUT_FILENO);
    ::close(m_nSavedOut);
    m_nSavedOut = -1;
    std::string text(kMaxBytes, '\0');
    // The duplicated descriptor shares the file's position, which the printing left at the end.
    std::rewind(m_fp);
    text.resize(std::fread(text.data(), 1, kMaxBytes, m_fp));
    std::fclose(m_fp);
    m_fp = nullptr;
    return text;
}

} // namespace plat
