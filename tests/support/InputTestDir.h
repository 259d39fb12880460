#pragma once
// A directory of the test's own as the current directory, with the configuration, state and data
// folders inside it; the previous directory and the XDG variables come back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace testinput {

class InputTestDir {
public:
    InputTestDir()
    {
        namespace fs = std::filesystem;
        path = fs::temp_directory_path() / ("volantor-input-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
        previous = fs::current_path();
        fs::current_path(path);
        for (int i = 0; i < kVariables; ++i) {
            const char *xdg = std::getenv(kVariable[i]);
            hadXdg[i] = xdg != nullptr;
            if (xdg)
                oldXdg[i] = xdg;
            ::setenv(kVariable[i], (path / kFolder[i]).c_str(), 1);
        }
    }
    ~InputTestDir()
    {
        std::filesystem::current_path(previous);
        for (int i = 0; i < kVariables; ++i) {
            if (hadXdg[i])
                ::setenv(kVariable[i], oldXdg[i].c_str(), 1);
            else
                ::unsetenv(kVariable[i]);
        }
        std::filesystem::remove_all(path);
    }
    // The fixture calibration of the end-to-end tests: every axis 0 ... 384.
    void WriteFixtureCalibration()
    {
        std::filesystem::copy_file(std::filesystem::path(VOLANTOR_FIXTURES) / "input" / "joystick.cal",
                                   path / "joystick.cal");
    }
    std::filesystem::path path, previous;
    static constexpr int kVariables = 3;
    static constexpr const char *kVariable[kVariables] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};
    static constexpr const char *kFolder[kVariables] = {"config", "state", "share"};
    bool hadXdg[kVariables] = {};
    std::string oldXdg[kVariables];
};

} // namespace testinput
