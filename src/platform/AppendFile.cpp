/*
 * Appends bytes to a regular file, giving the reason on failure, and formats the local time as
 * text.
 */
#include "platform/AppendFile.h"

#include "platform/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace plat {

bool AppendToFile(const std::string &path, const std::string &bytes, std::string &why)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error code is not looked at: if the folder is still missing, the open below fails and
    // supplies the reason.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    // A FIFO without a reader fails here at once instead of hanging; one with a reader opens and
    // is refused by the fstat check.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = path + ": not a regular file";
        ::close(fd);
        return false;
    }
    if (!WriteAll(fd, bytes)) {
        // The reason is built before close, which could overwrite errno.
        why = path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string LocalDateTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (!::localtime_r(&now, &local))
        return "0000-00-00 00:00";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

} // namespace plat
