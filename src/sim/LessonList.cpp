/*
 * Builds the numbered list of lessons and looks entries up in it. Load reads the shipped lessons
 * first, then the pilot's own, and keeps a faulty own lesson as an entry with an error so that it
 * still has a number. Find and Names both count by position in that one vector, so a number
 * printed by Names is one Find accepts until the next Load.
 */
#include "sim/LessonList.h"

#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "platform/LessonFiles.h"

#include <cstdio>
#include <filesystem>

namespace {
constexpr const char *kExtension = ".lesson";
} // namespace

void LessonList::Load()
{
    m_entries.clear();
    const std::string shipped = plat::ResolveDataPath("Lessons");
    for (const std::string &path : plat::FindLessonFiles(shipped, kMaxShipped)) {
        Entry e;
        e.name = std::filesystem::path(path).stem().string();
        e.lesson.name = e.name;
        std::string why;
        if (!Lesson::Read(path, e.lesson, why)) {
            std::printf("Error in lesson file <Lessons\\%s%s>   %s\n", e.name.c_str(), kExtension, why.c_str());
            std::fflush(stdout);
            plat::Exit(1);
        }
        m_entries.push_back(e);
    }
    for (const plat::OwnLesson &own : plat::OwnLessons()) {
        Entry e;
        e.name = own.name;
        e.own = true;
        e.lesson.name = own.name;
        int line = 0;
        std::string why;
        if (own.text.empty())
            e.error = "the file is empty, or cannot be read";
        else if (!Lesson::Parse(own.text, e.lesson, line, why))
            e.error = "line " + std::to_string(line) + ": " + why;
        m_entries.push_back(e);
    }
}

int LessonList::Find(const std::string &key) const
{
    long n = 0;
    char *end = nullptr;
    n = std::strtol(key.c_str(), &end, 10);
    // A key that is a number throughout is only ever a position, even if a lesson bears that name;
    // "0" gives -1. "01-TakeOff" stops strtol at the '-', so it goes on to the search by name.
    if (!key.empty() && *end == '\0')
        return n >= 1 && n <= static_cast<long>(m_entries.size()) ? static_cast<int>(n - 1) : -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == key)
            return static_cast<int>(i);
    return -1;
}

std::string LessonList::Names() const
{
    std::string out;
    for (size_t i = 0; i < m_entries.size(); ++i)
        out += (i ? ", " : "") + std::to_string(i + 1) + " " + m_entries[i].name;
    return out.empty() ? "none" : out;
}

