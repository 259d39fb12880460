#pragma once
// A window test of a flight: the program started in its window on the test's display with the
// event log, a trace and a journal in the test's folder, its window found and focused and its first
// frames shown; shots of the window once a few more pages are shown; waits on the trace.

#include "support/EventLog.h"
#include "support/PngImage.h"
#include "support/ProgramProcess.h"
#include "support/WindowFlight.h"
#include "support/XWindow.h"
#include "support/XvfbTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlightWindowTest : public XvfbTest {
protected:
    // Starts the program with --data, --trace and --record (window.journal) and these arguments;
    // a failure fails the test (check with ASSERT_NO_FATAL_FAILURE).
    void StartInWindow(const std::vector<std::string> &extra = {})
    {
        log = run.Path("events.log");
        trace = run.Path("trace.csv");
        std::vector<std::string> env = Environment();
        env.push_back("VOLANTOR_EVENT_LOG=" + log);
        std::vector<std::string> args{"--data", VOLANTOR_DATA_DIR, "--trace", trace, "--record",
                                      run.Path("window.journal")};
        args.insert(args.end(), extra.begin(), extra.end());
        program = std::make_unique<ProgramProcess>(run.Dir(), args, env);
        ASSERT_TRUE(program->Started());
        const unsigned long window = xwin::FindWindow(x->Display(), "Volantor", 30);
        ASSERT_NE(window, 0u) << program->Err();
        id = std::to_string(window);
        Xdotool({"windowfocus", "--sync", id});
        ASSERT_TRUE(eventlog::WaitForPresents(log, 10, 0, 30)) << "no frames shown";
    }
    // A shot of the window, numbered in the order taken, once a few more pages are shown.
    void Shoot(PngImage &png, const char *name)
    {
        const std::string file = run.Path(std::to_string(++m_nShots) + "-" + name + ".png");
        ASSERT_TRUE(eventlog::WaitForPresents(log, 3, eventlog::ReadLines(log).size(), 10));
        ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", id, file}), 0);
        ASSERT_TRUE(png.Load(file));
    }
    bool Wait(const std::function<bool(const TraceTable &)> &pred, double seconds)
    {
        return WaitForTrace(trace, pred, seconds);
    }

    std::unique_ptr<ProgramProcess> program;
    std::string id; // the window's
    std::string log, trace;

private:
    int m_nShots = 0;
};
