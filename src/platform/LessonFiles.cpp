/*
 * Lists a folder's lesson files and loads the pilot's own, unless a recorded list has been set,
 * which is then returned instead. Listing does not report errors: a missing or unreadable folder
 * gives an empty list.
 */
#include "platform/LessonFiles.h"

#include "platform/DataFiles.h"
#include "platform/InputFile.h"

#include <algorithm>
#include <filesystem>

namespace plat {

namespace {
bool g_bRecorded = false;
std::vector<OwnLesson> g_recorded;
constexpr const char *kExtension = ".lesson";
} // namespace

std::vector<std::string> FindLessonFiles(const std::string &folder, size_t maxFiles)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return files;
    // A folder of many other files is not read to its end.
    size_t seen = 0;
    // With maxFiles 32, at most 2048 entries are looked at. An error while stepping ends the loop
    // and keeps what was found.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end && ++seen <= 64 * maxFiles; it.increment(ec)) {
        const fs::path &p = it->path();
        const std::string stem = p.stem().string();
        // Whatever is there under such a name is listed: its reader refuses what is no regular file.
        if (p.extension() == kExtension && !stem.empty() && stem.find_first_of(" \t\r\n") == std::string::npos)
            files.push_back(p.string());
    }
    std::sort(files.begin(), files.end());
    if (files.size() > maxFiles)
        files.resize(maxFiles);
    return files;
}

std::vector<OwnLesson> OwnLessons()
{
    if (g_bRecorded)
        return g_recorded;
    std::vector<OwnLesson> own;
    std::string why;
    const std::string folder = DataHomeFolder(why);
    if (folder.empty())
        return own;
    for (const std::string &path : FindLessonFiles(folder + "/lessons", kMaxOwnLessons)) {
        OwnLesson l;
        l.name = std::filesystem::path(path).stem().string();
        // The result is not tested, so a refused file still appears in the list by name.
        ReadInputFile(path, kMaxLessonFileBytes, l.text, why);
        own.push_back(l);
    }
    return own;
}

void UseRecordedOwnLessons(const std::vector<OwnLesson> *lessons)
{
    // The list is copied. Null goes back to reading the folder, while an empty list still counts
    // as recorded.
    g_bRecorded = lessons != nullptr;
    g_recorded = lessons ? *lessons : std::vector<OwnLesson>();
}

} // namespace plat
