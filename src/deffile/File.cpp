/*
 * Reads a text file as a stream of words and reports errors by line. Open() obtains the stream and
 * a copy of the name, the word readers advance through it, and Close() has to follow before the
 * object is destroyed. GetNextWord() builds on ReadNextWord() and uses the separator it remembered
 * to tell whether a comment's line has already ended. The free functions at the end check and
 * split text already in memory.
 */
#include "deffile/File.h"

#include "core/Assert.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"

#include <cstring>
#include <string>
#include <exception>
#include <new>

// Names this source file in assertion reports.
static const char strAssertFile[] = __FILE__;

namespace {

// Bytes above 0x7E separate words just as blanks do, and EOF fails the test as well.
bool IsWordCharacter(int c) { return c >= 0x21 && c <= 0x7E; }

} // namespace

File::File() : m_fp(nullptr), m_strName(nullptr), m_nLastSeparator(EOF) {}

File::~File()
{
    // During unwinding a failed assertion would abort the program before the exception could reach
    // its handler.
    if (m_fp != nullptr && std::uncaught_exceptions() > 0) {
        std::fclose(m_fp);
        m_fp = nullptr;
        delete[] m_strName;
        m_strName = nullptr;
        return;
    }
    AssertFile(m_fp == nullptr, strAssertFile, __LINE__);
}

unsigned char File::Open(const char *strName, const char *strMode, size_t nMaxBytes)
{
    AssertFile(m_fp == nullptr, strAssertFile, __LINE__);
    AssertFile(strMode != nullptr && strMode[0] == 'r', strAssertFile, __LINE__);
    std::string strWhy;
    m_fp = plat::OpenDataFile(strName, nMaxBytes, strWhy);
    if (m_fp == nullptr) {
        if (!strWhy.empty()) {
            std::printf("%s %s\n", strName, strWhy.c_str());
            std::fflush(stdout);
        }
        return 0;
    }
    m_strName = new (std::nothrow) char[std::strlen(strName) + 1];
    // Giving the stream back leaves the object closed, so a later Open() passes its first
    // assertion.
    if (m_strName == nullptr) {
        std::fclose(m_fp);
        m_fp = nullptr;
        return 0;
    }
    std::strcpy(m_strName, strName);
    m_nLastSeparator = EOF;
    return 1;
}

unsigned char File::Close()
{
    AssertFile(m_fp != nullptr, strAssertFile, __LINE__);
    if (std::fclose(m_fp) != 0)
        return 0;
    m_fp = nullptr;
    delete[] m_strName;
    m_strName = nullptr;
    return 1;
}

void File::ReadNextWord(char *str_buffer, int buffer_size)
{
    AssertFile(buffer_size > 0, strAssertFile, __LINE__);
    int c;
    do {
        c = std::getc(m_fp);
    } while (c != EOF && !IsWordCharacter(c));
    int n = 0;
    while (c != EOF && IsWordCharacter(c)) {
        // One place is kept for the terminating 0: a buffer_size of 4 takes three characters, and
        // a fourth ends the program.
        if (n >= buffer_size - 1) {
            str_buffer[n] = 0;
            std::printf("Word too long in file <%s>\n<%s>\n", m_strName, str_buffer);
            std::fflush(stdout);
            plat::Exit(1);
        }
        str_buffer[n++] = (char)c;
        c = std::getc(m_fp);
    }
    str_buffer[n] = 0;
    // The separator is already consumed, so it is remembered for GetNextWord() to see whether it
    // was a line end.
    m_nLastSeparator = c;
}

void File::GetNextWord(char *str_buffer, int buffer_size, unsigned char bUpper)
{
    AssertFile(buffer_size != 0, strAssertFile, __LINE__);
    ReadNextWord(str_buffer, buffer_size);
    // Comment lines may follow one another, so each new word is tested again. At the end of the
    // file the word is empty, which ends the loop.
    while (str_buffer[0] == '/') {
        // A comment runs to the end of its line. When its first word already ended at a line
        // end, that line end was the comment's own: skipping on would swallow the next line.
        if (m_nLastSeparator != '\n' && m_nLastSeparator != '\r')
            GotoEndOfLine();
        ReadNextWord(str_buffer, buffer_size);
    }
    if (bUpper)
        for (char *p = str_buffer; *p != 0; ++p)
            if (*p >= 'a' && *p <= 'z')
                *p = (char)(*p - 'a' + 'A');
}

void File::GotoEndOfLine()
{
    int c;
    do {
        c = std::getc(m_fp);
    } while (c != EOF && c != '\r' && c != '\n');
}

void File::PrintErrorLine(const char *strMessage)
{
    // The line number is found by reading again from the start up to the present position, which
    // is restored afterwards so that reading can go on.
    long nPos = std::ftell(m_fp);
    std::rewind(m_fp);
    // A line ends with a carriage return, or with a line feed that does not follow one, so DOS
    // and Unix line ends count alike.
    int line = 0;
    int nPrev = EOF;
    for (long i = 0; i < nPos; ++i) {
        int c = std::getc(m_fp);
        if (c == EOF)
            break;
        // The bytes CR LF LF count as 2: the CR, and the second LF, since the first one follows
        // the CR.
        if (c == '\r' || (c == '\n' && nPrev != '\r'))
            ++line;
        nPrev = c;
    }
    std::fseek(m_fp, nPos, SEEK_SET);
    std::printf("\nError in file <%s>   line %i\n%s", m_strName, line, strMessage != nullptr ? strMessage : "");
}

unsigned char ValidCharactersFloat(const char *str)
{
    // Only the characters are checked, not their arrangement: "1-2.." passes.
    for (size_t i = std::strlen(str); i > 0; --i) {
        char c = str[i - 1];
        if (!((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+'))
            return 0;
    }
    return 1;
}

const char *GetLine(const char *strOrg, char *strDestBuffer, int nMaxDestBuffer)
{
    const char *pEnd = std::strchr(strOrg, '\n');
    if (pEnd == nullptr)
        return nullptr;
    long length = pEnd - strOrg;
    // The terminating 0 needs a place too, so a buffer of 8 takes a line of up to 7 characters. A
    // carriage return before the line feed counts and is copied.
    if (length >= nMaxDestBuffer)
        return nullptr;
    std::memcpy(strDestBuffer, strOrg, (size_t)length);
    strDestBuffer[length] = 0;
    return pEnd + 1;
}

char *GetLine(char *strOrg, char *strDestBuffer, int nMaxDestBuffer)
{
    // The static_cast selects the const overload; without it this function would call itself.
    return const_cast<char *>(GetLine(static_cast<const char *>(strOrg), strDestBuffer, nMaxDestBuffer));
}
