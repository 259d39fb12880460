#pragma once
// A test of the program in its window on a virtual X display of the test's own, the one way the
// window tests set one up: a ProgramRun, Xvfb started in its folder (the test is skipped where
// Xvfb is not installed), XAUTHORITY of this process pointing to the display's cookie for the
// test's own Xlib requests while it runs (put back afterwards), and the environment for the
// program. A fixture that derives from it calls XvfbTest::SetUp first and returns when it skipped
// or failed.

#include "support/ProgramRun.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class XvfbTest : public ::testing::Test {
protected:
    explicit XvfbTest(int width = 1280, int height = 1024) : m_nWidth(width), m_nHeight(height) {}
    ~XvfbTest() override
    {
        if (!m_bAuthoritySet)
            return;
        if (m_savedAuthority)
            ::setenv("XAUTHORITY", m_savedAuthority->c_str(), 1);
        else
            ::unsetenv("XAUTHORITY");
    }
    void SetUp() override
    {
        if (!XvfbServer::Available())
            GTEST_SKIP() << "Xvfb is not installed";
        x = std::make_unique<XvfbServer>(run.Dir(), m_nWidth, m_nHeight);
        ASSERT_TRUE(x->Ok()) << x->Error();
        if (const char *authority = std::getenv("XAUTHORITY"))
            m_savedAuthority = authority;
        m_bAuthoritySet = true;
        ::setenv("XAUTHORITY", x->Authority().c_str(), 1);
    }
    // DISPLAY and XAUTHORITY of the display, and no leak report in the sanitizer build: the
    // display's client libraries keep allocations to the end, which the leak checker would report
    // as the program's.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env = x->Environment();
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        return env;
    }
    // Runs xdotool on the display; a failure fails the test.
    int Xdotool(const std::vector<std::string> &args)
    {
        std::string out;
        const int status = RunXdotool(*x, args, &out);
        EXPECT_EQ(status, 0) << "xdotool failed: " << out;
        return status;
    }

    ProgramRun run;
    std::unique_ptr<XvfbServer> x;

private:
    int m_nWidth, m_nHeight;
    bool m_bAuthoritySet = false;
    std::optional<std::string> m_savedAuthority;
};
