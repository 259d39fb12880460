#pragma once
// Adding a line to a file the pilot keeps and that grows (the logbook): the folder is made when it
// is missing, the file opened for appending without blocking (a FIFO or a device in its place is
// refused, not written to), the bytes written in one piece and the write and the close checked.
// Also the local date and time a line is stamped with.

#include <string>

namespace plat {

// False with why ("<path>: <reason>") when the bytes cannot be added.
bool AppendToFile(const std::string &path, const std::string &bytes, std::string &why);
// The local date and time now, "2026-03-01 14:05".
std::string LocalDateTimeText();

} // namespace plat
