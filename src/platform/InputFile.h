#pragma once
// Every file the program reads from outside (data files, joystick.cal, joysticks.conf, scripts,
// journals, and the files later readers add) is read through here: only a regular file (a symlink
// to one is fine) and at most the limit its reader states, so that a FIFO, a device such as
// /dev/zero or an oversize file can neither hang the program nor fill its memory. The file is
// opened without blocking, its kind and size are checked on the open descriptor, and a whole read
// stops one byte past the limit.

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

enum class InputFileResult {
    READ,      // the bytes are there
    MISSING,   // no such file (nothing is said: many readers treat that as "none")
    REFUSED,   // not a regular file, larger than the limit, or unreadable: why says which
};

// The whole file, at most maxBytes of it. why (for REFUSED) reads after the file's name, as in
// "<name> is not a regular file (a FIFO)".
InputFileResult ReadInputFile(const std::string &path, size_t maxBytes, std::string &bytes, std::string &why);
// A file the pilot may or may not have (joystick.cal, joysticks.conf, settings): true when read;
// false with why empty when there is none, or with why ("<path> <reason>") when it is refused.
bool ReadOptionalInputFile(const std::string &path, size_t maxBytes, std::string &bytes, std::string &why);
// The same checks for a reader that reads through a stream (the word tokenizer): the open stream,
// or null with the result and why.
FILE *OpenInputFile(const std::string &path, size_t maxBytes, InputFileResult &result, std::string &why);

} // namespace plat
