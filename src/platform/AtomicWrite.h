#pragma once
// Writing a file the pilot keeps (joystick.cal, joysticks.conf, and the files later issues add)
// whole or not at all: the bytes go into a new file beside it (made with mkstemp, so that no other
// file is opened or followed), are flushed to the disk and checked, and the new file then takes
// the old one's name. A crash or a full disk leaves the old file as it was. A symlink at the name
// is followed to the regular file it names, so that a pilot's link keeps pointing at his file; a
// symlink to anything else is replaced. The folder is made when it is missing.

#include <string>

namespace plat {

// False with why ("<path>: <reason>") when the file cannot be written.
bool WriteFileAtomically(const std::string &path, const std::string &bytes, std::string &why);
// Writes every byte to an open descriptor (again after an interruption or a short write); false
// with errno when one cannot be written.
bool WriteAll(int fd, const std::string &bytes);

} // namespace plat
