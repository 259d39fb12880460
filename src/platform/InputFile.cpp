/*
 * Opens files through one gate, OpenChecked, which hands on a descriptor only for a regular file
 * within the limit. ReadInputFile then reads it whole and counts the bytes again, while
 * OpenInputFile wraps it in a stream. ReadOptionalInputFile adds the path to a refusal and clears
 * the reason for a missing file.
 */
#include "platform/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

const char *KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

std::string TooLarge(size_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes, its limit"; }

// The descriptor of a regular file within maxBytes, or -1 with the result and why. Opened without
// blocking (a FIFO with no writer would wait for one), then set to block again for the reads.
int OpenChecked(const std::string &path, size_t maxBytes, InputFileResult &result, std::string &why)
{
    // O_NOCTTY keeps a terminal named by the path from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor from programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR counts as missing too: a parent in the path is a plain file, so nothing can be
        // there.
        result = (errno == ENOENT || errno == ENOTDIR) ? InputFileResult::MISSING : InputFileResult::REFUSED;
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        return -1;
    }
    struct stat st {};
    // Asking the descriptor, not the path, means the file checked is the one read, even if the
    // name is pointed elsewhere meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = std::string("is not a regular file (") + KindOf(st.st_mode) + ")";
        ::close(fd);
        result = InputFileResult::REFUSED;
        return -1;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = TooLarge(maxBytes);
        ::close(fd);
        result = InputFileResult::REFUSED;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    result = InputFileResult::READ;
    return fd;
}

} // namespace

InputFileResult ReadInputFile(const std::string &path, size_t maxBytes, std::string &bytes, std::string &why)
{
    bytes.clear();
    InputFileResult result = InputFileResult::REFUSED;
    const int fd = OpenChecked(path, maxBytes, result, why);
    if (fd < 0)
        return result;
    // A file that grows while it is read stops one byte past the limit.
    char buffer[1 << 16];
    for (;;) {
        // With a limit of 100 and 100 bytes read, room is 1: that last read tells a file that ends
        // there from one that has grown. Room cannot reach 0, as passing the limit leaves the
        // loop.
        const size_t room = maxBytes + 1 - bytes.size();
        const ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::string("cannot be read (") + std::strerror(errno) + ")";
            result = InputFileResult::REFUSED;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {
            why = TooLarge(maxBytes);
            result = InputFileResult::REFUSED;
            break;
        }
    }
    ::close(fd);
    // After a failure partway the bytes gathered are dropped, so a caller never gets part of a
    // file.
    if (result != InputFileResult::READ)
        bytes.clear();
    return result;
}

bool ReadOptionalInputFile(const std::string &path, size_t maxBytes, std::string &bytes, std::string &why)
{
    const InputFileResult result = ReadInputFile(path, maxBytes, bytes, why);
    if (result == InputFileResult::MISSING)
        why.clear();
    else if (result == InputFileResult::REFUSED)
        why = path + " " + why;
    return result == InputFileResult::READ;
}

FILE *OpenInputFile(const std::string &path, size_t maxBytes, InputFileResult &result, std::string &why)
{
    const int fd = OpenChecked(path, maxBytes, result, why);
    if (fd < 0)
        return nullptr;
    FILE *fp = ::fdopen(fd, "rb");
    // A failed fdopen leaves the descriptor open, so it is closed here, after errno has been used.
    // On success the stream owns it and fclose closes both.
    if (!fp) {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        ::close(fd);
        result = InputFileResult::REFUSED;
    }
    return fp;
}

} // namespace plat
