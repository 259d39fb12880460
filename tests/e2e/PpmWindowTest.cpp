// The sound-card transmitter and the input check in the real window under a virtual X display of
// the test's own: the capture goes through SDL's audio capture, on SDL's file-backed "disk" driver
// (SDL_DISKAUDIOFILEIN names the recording it captures), and the input check's latency figures are
// the event log's: from each pump that took the pilot's input ("take") to the page presented after
// it ("present").
#include "screen/Screen.h"
#include "support/EventLog.h"
#include "support/PngImage.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/XWindow.h"
#include "support/XvfbServer.h"

#include "PpmTrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class PpmWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbServer::Available())
            GTEST_SKIP() << "Xvfb is not installed";
        x = std::make_unique<XvfbServer>(run.Dir());
        ASSERT_TRUE(x->Ok()) << x->Error();
        ::setenv("XAUTHORITY", x->Authority().c_str(), 1);
        log = run.Path("events.log");
    }
    // Starts the program in the window with the event log on, these arguments and environment, and
    // focuses its window (0 when none came).
    std::unique_ptr<ProgramProcess> Start(const std::vector<std::string> &args, const std::vector<std::string> &extra)
    {
        std::vector<std::string> env = x->Environment();
        env.push_back("VOLANTOR_EVENT_LOG=" + log);
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        env.insert(env.end(), extra.begin(), extra.end());
        auto program = std::make_unique<ProgramProcess>(run.Dir(), args, env);
        window = program->Started() ? xwin::FindWindow(x->Display(), "Volantor", 30) : 0;
        if (window != 0)
            Xdotool({"windowfocus", "--sync", std::to_string(window)});
        return program;
    }
    void Xdotool(const std::vector<std::string> &args)
    {
        std::string out;
        EXPECT_EQ(RunXdotool(*x, args, &out), 0) << out;
    }
    // Waits until standard output holds a line beginning with prefix after the first n such lines;
    // that line, or "" after the time.
    std::string WaitForLine(const ProgramProcess &program, const std::string &prefix, size_t n, double seconds)
    {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            const std::string out = program.Out();
            size_t seen = 0;
            for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
                const size_t end = out.find('\n', at);
                if (end != std::string::npos && ++seen > n)
                    return out.substr(at, end - at);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < deadline);
        return "";
    }
    size_t Count(const ProgramProcess &program, const std::string &prefix)
    {
        const std::string out = program.Out();
        size_t n = 0;
        for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1))
            n += out.find('\n', at) != std::string::npos ? 1 : 0;
        return n;
    }
    void Shoot(const std::string &name, PngImage &png)
    {
        ASSERT_TRUE(eventlog::WaitForPresents(log, 3, eventlog::ReadLines(log).size(), 10));
        ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", std::to_string(window), run.Path(name)}), 0);
        ASSERT_TRUE(png.Load(run.Path(name)));
    }
    // Pixels of one colour in a rectangle of the page, in a shot of the window (the page scaled).
    static int CountColour(const PngImage &png, uint32_t colour, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0 * png.height / 350; y < y1 * png.height / 350; ++y)
            for (int xx = x0 * png.width / 640; xx < x1 * png.width / 640; ++xx)
                n += png.At(xx, y) == colour ? 1 : 0;
        return n;
    }
    void Close(ProgramProcess &program)
    {
        ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
        ASSERT_TRUE(program.Wait(20));
        EXPECT_EQ(program.Status(), 0) << program.Err();
    }

    ProgramRun run;
    std::unique_ptr<XvfbServer> x;
    std::string log;
    unsigned long window = 0;
};

TEST_F(PpmWindowTest, TheSoundCardIsCapturedThroughSdlsDiskDriver)
{
    PpmTrainSpec spec;
    spec.seconds = 30;
    spec.keys = {{0, {1500, 1200, 1800, 1600}}};
    ASSERT_TRUE(WritePpmSamples(MakePpmTrain(spec).samples, run.Path("trainer.raw")));
    const auto program = Start({"--data", VOLANTOR_DATA_DIR, "--diagnose", "ppm"},
                               {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + run.Path("trainer.raw"),
                                "SDL_DISKAUDIOFILE=" + run.Path("played.raw")});
    ASSERT_TRUE(program->Started());
    ASSERT_NE(window, 0u) << program->Err();
    const std::string line =
        WaitForLine(*program, "ppm: polarity positive, ", 1, 20); // the second: a full second of frames
    ASSERT_FALSE(line.empty()) << program->Out() << program->Err();
    int frames = 0;
    char widths[100] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "ppm: polarity positive, %d frames a second, 8 channels: %99[0-9 ]us", &frames, widths), 2)
        << line;
    EXPECT_NEAR(frames, 44, 6);
    EXPECT_STREQ(widths, "1500 1200 1800 1600 1500 1500 1500 1500 ");
    EXPECT_NE(program->Err().find("Reading from file [" + run.Path("trainer.raw") + "]"), std::string::npos)
        << "the disk driver captured: " << program->Err();
    // In the window: the trace of the scope and the green bars of the channels.
    PngImage png;
    Shoot("ppm.png", png);
    const uint32_t green = plat::kPalette[10] & 0xFFFFFF;
    EXPECT_GT(CountColour(png, green, 0, 64, 640, 155), 300) << "no scope trace";
    EXPECT_GT(CountColour(png, green, 150, 186, 640, 250), 500) << "no channel bars";
    Close(*program);
}

// The mouse moved in small steps for three seconds: the input check's last figures, printed with
// the time they were made at, are those of the event log's pairs whose page came in the 5 s before
// that time. The journal of that session, replayed headless, prints the same figures.
TEST_F(PpmWindowTest, TheInputChecksLatencyIsTheEventLogs)
{
    const auto program = Start({"--data", VOLANTOR_DATA_DIR, "--diagnose", "latency", "--record", "check.journal"}, {});
    ASSERT_TRUE(program->Started());
    ASSERT_NE(window, 0u) << program->Err();
    const std::string prefix = "input check at ";
    ASSERT_FALSE(WaitForLine(*program, prefix, 0, 20).empty()) << program->Out() << program->Err();
    for (int i = 0; i < 60; ++i) {
        Xdotool({"mousemove_relative", "--", i % 20 < 10 ? "6" : "-6", "2"});
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    PngImage png;
    Shoot("check.png", png);
    // A line made after the last motion was taken (one a second).
    const size_t printed = Count(*program, prefix);
    const std::string line = WaitForLine(*program, prefix, printed, 5);
    ASSERT_FALSE(line.empty());
    double at = 0, median = 0, largest = 0;
    long pages = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "input check at %lf s: MOUSE AILERON: latency median %lf ms, largest %lf ms over %ld pages",
                          &at, &median, &largest, &pages),
              4)
        << line;

    // The log's pairs: each take to the first present after it, those presented in the 5 s before.
    std::vector<double> latencies;
    std::vector<double> taken;
    for (const std::string &l : eventlog::ReadLines(log)) {
        if (l.rfind("take ", 0) == 0) {
            taken.push_back(std::stod(l.substr(5)));
        } else if (l.rfind("present ", 0) == 0) {
            const double present = std::stod(l.substr(8));
            if (present >= at * 1e6 - 5e6 && present < at * 1e6)
                for (double t : taken)
                    latencies.push_back((present - t) / 1000.0);
            taken.clear();
        }
    }
    ASSERT_GT(latencies.size(), 20u) << "the mouse was taken";
    EXPECT_EQ(pages, static_cast<long>(latencies.size()));
    std::sort(latencies.begin(), latencies.end());
    const size_t n = latencies.size();
    const double logMedian = n % 2 ? latencies[n / 2] : 0.5 * (latencies[n / 2 - 1] + latencies[n / 2]);
    EXPECT_NEAR(median, logMedian, 1.0);
    EXPECT_NEAR(largest, latencies.back(), 1.0);
    std::printf("input check: median %.3f ms, largest %.3f ms over %ld pages; the event log: %.3f, %.3f over %zu\n",
                median, largest, pages, logMedian, latencies.back(), n);
    // On the screen: the white latency line and the moving axis found (yellow).
    EXPECT_GT(CountColour(png, plat::kPalette[15] & 0xFFFFFF, 0, 230, 640, 250), 100);
    EXPECT_GT(CountColour(png, plat::kPalette[14] & 0xFFFFFF, 0, 186, 400, 204), 50);

    Xdotool({"key", "Escape"});
    ASSERT_TRUE(program->Wait(20));
    EXPECT_EQ(program->Status(), 0) << program->Err();
    ProgramResult replay = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", "check.journal"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find(line.substr(line.find(": MOUSE AILERON"))), std::string::npos)
        << line << "\n" << replay.out;
}

} // namespace
