#pragma once
// Where the flight school's lesson files are: the *.lesson files of a folder, by name, and the
// pilot's own, in $XDG_DATA_HOME/volantor/lessons/ (by default ~/.local/share/volantor/lessons/).
// While a journal is replayed, the pilot's own lessons are the recorded ones, in memory, and the
// folder is not read.

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// The limits of the lesson files: the bytes of one, and how many of the pilot's own are listed.
inline constexpr size_t kMaxLessonFileBytes = 16 * 1024;
inline constexpr size_t kMaxOwnLessons = 32;

struct OwnLesson {
    std::string name; // the file's name without ".lesson"
    std::string text; // empty when the file is refused or cannot be read
};

// The *.lesson entries of a folder (names without blanks; what is no regular file among them is
// refused by the reader, with a line saying why), sorted by name, at most maxFiles of them.
std::vector<std::string> FindLessonFiles(const std::string &folder, size_t maxFiles);
// The pilot's own lessons (at most kMaxOwnLessons), each read through the bounded reader.
std::vector<OwnLesson> OwnLessons();
// A replay: the recorded own lessons (none when lessons is null) stand in for the folder's.
void UseRecordedOwnLessons(const std::vector<OwnLesson> *lessons);

} // namespace plat
