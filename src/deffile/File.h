#pragma once
// A text file read word by word, with line numbers for error messages, and the string helpers
// that go with it.
//
// Words are runs of printable characters ("!" to "~"); everything else separates them, and the
// separator that ends a word is consumed with it. GetNextWord skips comments: a word beginning
// with "/" runs to the end of its line.

#include <cstddef>
#include <cstdio>

class File {
public:
    // The largest file a reader of words takes (definition, aerofoil and figure files): a file
    // larger, or one that is not a regular file (a FIFO, a device), is not opened.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    FILE *m_fp;      // the open stream, null while no file is open
    char *m_strName; // heap copy of the name given to Open, for error messages

    File();
    // Asserts that the file has been closed. (While plat::Exit unwinds the stack past an open
    // file, the file is closed quietly instead, so the program still ends with its exit status.)
    ~File();

    // Opens a data file (a DOS-style name such as "Def\\Trainer.def" is found below the data
    // directory) for reading (strMode "rb"). False, silently, when there is no such file; false
    // after one line on standard output saying why when it is no regular file, is larger than
    // nMaxBytes or cannot be read.
    unsigned char Open(const char *strName, const char *strMode, size_t nMaxBytes = kMaxFileBytes);
    // Closes the file and frees the name; false (state kept) when closing fails.
    unsigned char Close();

    // The next word that is not part of a comment, upper-cased (ASCII letters) when bUpper.
    // The empty word means end of file.
    void GetNextWord(char *str_buffer, int buffer_size, unsigned char bUpper);
    // The next word, comments not treated. A word of buffer_size characters or more prints
    // "Word too long in file <name>\n<word>\n" and ends the program with exit status 1.
    void ReadNextWord(char *str_buffer, int buffer_size);
    // Reads up to and including the next carriage return or line feed, or to the end of file.
    void GotoEndOfLine();
    // Prints "\nError in file <name>   line N\n" and strMessage (no newline added). N counts the
    // line ends before the read position.
    void PrintErrorLine(const char *strMessage);

private:
    // The character that ended the last word read (EOF at the end of the file).
    int m_nLastSeparator;
};

// True when every character of str is a digit, ".", ",", "-" or "+" (also for the empty text).
unsigned char ValidCharactersFloat(const char *str);

// Copies the first line of strOrg (the text before its first line feed) into strDestBuffer and
// returns where the next line starts; null when there is no line feed or the line does not fit
// in nMaxDestBuffer characters with its terminating 0.
char *GetLine(char *strOrg, char *strDestBuffer, int nMaxDestBuffer);
const char *GetLine(const char *strOrg, char *strDestBuffer, int nMaxDestBuffer);
