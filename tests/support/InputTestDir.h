#pragma once
// A directory of the test's own as the current directory, with the configuration folder inside
// it; the previous directory and XDG_CONFIG_HOME come back afterwards.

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
        const char *xdg = std::getenv("XDG_CONFIG_HOME");
        hadXdg = xdg != nullptr;
        if (xdg)
            oldXdg = xdg;
        ::setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    }
    ~InputTestDir()
    {
        std::filesystem::current_path(previous);
        if (hadXdg)
            ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(path);
    }
    // The fixture calibration of the end-to-end tests: every axis 0 ... 384.
    void WriteFixtureCalibration()
    {
        std::filesystem::copy_file(std::filesystem::path(VOLANTOR_FIXTURES) / "input" / "joystick.cal",
                                   path / "joystick.cal");
    }
    std::filesystem::path path, previous;
    bool hadXdg = false;
    std::string oldXdg;
};

} // namespace testinput
