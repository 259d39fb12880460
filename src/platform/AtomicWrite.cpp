#include "platform/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace plat {

namespace {

// The file a name stands for: a symlink's regular target, else the name itself.
std::string Target(const std::string &path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec))
        return path;
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    return !ec && std::filesystem::is_regular_file(real, ec) ? real.string() : path;
}

} // namespace

bool WriteAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFileAtomically(const std::string &path, const std::string &bytes, std::string &why)
{
    const std::string target = Target(path);
    auto fail = [&](const char *what) {
        why = target + ": " + what + " (" + std::strerror(errno) + ")";
        return false;
    };
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::string name = (folder.empty() ? std::string(".") : folder.string()) + "/." +
                       std::filesystem::path(target).filename().string() + ".XXXXXX";
    std::vector<char> tmpl(name.begin(), name.end());
    tmpl.push_back('\0');
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return fail("cannot be written");
    const std::string temp(tmpl.data());
    // The new file gets the old one's permissions, or those the umask leaves of 0666.
    struct stat st {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        // The owner reads and writes what the program keeps for him, whatever the umask says (a
        // browser's file system reports a umask of 0777).
        mode = (0666 & ~mask) | 0600;
    }
    const bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        errno = ok ? errno : savedErrno;
        ::unlink(temp.c_str());
        return fail("cannot be written");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return fail("cannot be replaced");
    }
    return true;
}

} // namespace plat
