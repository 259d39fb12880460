#pragma once
// Shared by the fuzz targets: a scratch directory of this process, the input written into a file
// there byte for byte, and the standard output (the readers' reports) sent to /dev/null so that
// a run is not slowed down by printing.

#include "platform/Platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

// The scratch directory of this process (made on the first call), below the temporary directory.
inline const std::filesystem::path &ScratchDir()
{
    static const std::filesystem::path dir = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("volantor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        std::freopen("/dev/null", "w", stdout);
        return p;
    }();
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
