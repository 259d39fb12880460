#pragma once
// Running the program as another user, for the end-to-end tests that need one (a file of mode
// 000, a folder the pilot cannot write, a file planted by someone else): tests run as root, who
// reads and writes everything, so such a run goes through setpriv as the user "nobody".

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

// Whether this process can run a command as "nobody" (root with setpriv).
inline bool CanRunAsNobody() { return ::geteuid() == 0 && HasSetpriv(); }

// The command prefix that runs the program as the unprivileged user "nobody".
inline const std::vector<std::string> kAsNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

// Lets the unprivileged user into a folder (mkdtemp makes it the owner's alone).
inline void OpenToEveryone(const std::string &dir)
{
    namespace fs = std::filesystem;
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}
