#pragma once
// A temporary directory of the test's own, removed afterwards, with a helper that writes a file
// byte for byte (so the line ends are exactly those written).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempDir {
public:
    TempDir()
    {
        const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("volantor-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(std::random_device()()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }

    // Writes text into the file rel (below the directory) and returns its full path.
    std::string Write(const std::string &rel, const std::string &text) const
    {
        std::filesystem::path p = m_path / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    const std::filesystem::path &Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
