#pragma once
#include "platform/Exit.h"
// Shared by the fuzz targets: a scratch directory of this process, the input written into a file
// there byte for byte, and the standard output (the readers' reports) sent to /dev/null so that
// a run is not slowed down by printing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <cerrno>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace fuzz {

inline constexpr const char *kScratchPrefix = "volantor-fuzz-";

// Scratch directories that processes now gone have left behind: a fuzzing process that is
// stopped (a crash, a timeout, the end of a -jobs run) does not run its exit handlers.
inline void RemoveLeftScratchDirs()
{
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(kScratchPrefix, 0) != 0)
            continue;
        const long pid = std::strtol(name.c_str() + std::strlen(kScratchPrefix), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(e.path(), ec);
    }
}

// The scratch directory of this process (made on the first call), below the temporary directory.
inline const std::filesystem::path &ScratchDir()
{
    static const std::filesystem::path dir = [] {
        RemoveLeftScratchDirs();
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / (kScratchPrefix + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::freopen("/dev/null", "w", stdout);
        return p;
    }();
    // Registered once the path exists, so that the removal runs before the path is destroyed.
    static const bool bRemovedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)bRemovedAtExit;
    return dir;
}

// Writes the input into rel below the scratch directory and returns the full path.
inline std::string WriteInput(const std::string &rel, const uint8_t *data, size_t size)
{
    std::filesystem::path p = ScratchDir() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    return p.string();
}

// Runs a reader; a refusal through plat::Exit is the expected outcome for a bad file.
template <typename F> void Refusable(F &&read)
{
    try {
        read();
    } catch (const plat::ProgramExit &) {
    }
}

} // namespace fuzz
