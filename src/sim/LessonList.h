#pragma once
// The lessons the pilot can fly, in the order of the list: the shipped ones (the data directory's
// Lessons/*.lesson, by file name, so that NN orders them), then the pilot's own
// ($XDG_DATA_HOME/volantor/lessons/*.lesson, by file name). A shipped lesson that cannot be read
// ends the program with the reader's message, naming the file and the line (exit status 1); one of
// the pilot's own is listed with its error and cannot be flown. While a journal is replayed the
// pilot's own lessons are those the journal recorded, and the folder is not read.

#include "sim/Lesson.h"

#include <string>
#include <vector>

class LessonList {
public:
    static constexpr int kMaxShipped = 99;

    struct Entry {
        std::string name; // the file's name without ".lesson"
        bool own = false;
        std::string error; // empty when it reads
        Lesson lesson;
    };

    // Reads the list.
    void Load();
    const std::vector<Entry> &Entries() const { return m_entries; }
    // The lesson "N" (its number in the list, from 1) or "NAME"; -1 when there is none.
    int Find(const std::string &numberOrName) const;
    // "1 01-TakeOff, 2 02-Circuit, ...": the list for a message.
    std::string Names() const;

private:
    std::vector<Entry> m_entries;
};
