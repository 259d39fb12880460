#pragma once
// Running the program as another user, for the end-to-end tests that need one (a file of mode
// 000, a folder the pilot cannot write, a file planted by someone else): tests run as root, who
// reads and writes everything, so such a run goes through setpriv as the user "nobody".

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

inline bool HasSetpriv()
{
    for (const char *dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/local/bin"})
        if (::access((std::string(dir) + "/setpriv").c_str(), X_OK) == 0)
            return true;
    return false;
}

// Whether every folder down to path lets others through and path lets them read it (a checkout in
// a folder of the owner's alone does not).
inline bool OthersCanRead(const std::string &path)
{
    std::filesystem::path p = std::filesystem::absolute(path);
    for (bool bLast = true; !p.empty(); bLast = false) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH) || (bLast && !(st.st_mode & S_IROTH)))
            return false;
        if (p == p.root_path())
            break;
        p = p.parent_path();
    }
    return true;
}

// Whether this process can run the program on the data as "nobody" (root with setpriv, the data
// where others can read it).
inline bool CanRunAsNobody() { return ::geteuid() == 0 && HasSetpriv() && OthersCanRead(VOLANTOR_DATA_DIR); }

// The command prefix that runs the program as the unprivileged user "nobody".
inline const std::vector<std::string> kAsNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

// Lets the unprivileged user into a folder (mkdtemp makes it the owner's alone).
inline void OpenToEveryone(const std::string &dir)
{
    namespace fs = std::filesystem;
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}
