#pragma once
// Fatal reports: each names the source file and line, goes to the error stream after every output
// stream has been flushed, and ends the program through abort().

[[noreturn]] void AbortMessage(const char *strFile, int Line, const char *strMessage);
void AssertFile(long nCondition, const char *strFile, int Line);
void AssertMessageFile(long nCondition, const char *strFile, int Line, const char *strMessage);

// Pointers are checked directly: a null pointer fails.
inline void AssertFile(const void *p, const char *strFile, int Line) { AssertFile(p != nullptr ? 1L : 0L, strFile, Line); }
inline void AssertMessageFile(const void *p, const char *strFile, int Line, const char *strMessage)
{
    AssertMessageFile(p != nullptr ? 1L : 0L, strFile, Line, strMessage);
}
