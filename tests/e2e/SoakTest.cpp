// Ten simulated minutes of random stick, flight keys and wind, headless at 60 steps a second: the
// program keeps running without a fault, every trace value stays a number, and after the first
// minute its memory grows by no more than the history it keeps to go back in time (its resident
// size read from /proc while it runs; under the sanitizers, whose quarantine holds freed memory,
// the leak checker at the exit stands in for it).
// VOLANTOR_SOAK_SECONDS sets another length, e.g. 3600 for the hour-long soak.
#include "support/MenuKeys.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The flight keys a pilot plays with, as key-state indices: Q, A, Space, F4, F8, Tab, 0, Left
// Control, C, the wind keys Z, X, N, M, S, D, W, the displays I, H, B, 6, 7, F, U, F9, F10, the
// tanks J, K and Backspace, and the camera's keypad keys.
const int kFlightKeys[] = {0x10, 0x1E, 0x39, 0x3E, 0x42, 0x0F, 0x0B, 0x1D, 0x2E, 0x2C, 0x2D, 0x31,
                           0x32, 0x1F, 0x20, 0x11, 0x17, 0x23, 0x30, 0x07, 0x08, 0x21, 0x16, 0x43,
                           0x44, 0x24, 0x25, 0x0E, 0x4B, 0x4D, 0x48, 0x50, 0x47, 0x49, 0x4E, 0x4A,
                           0x4F, 0x51, 0x45, 0xB5, 0x37};

std::string RandomFlight(double seconds, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> key(0, static_cast<int>(std::size(kFlightKeys)) - 1);
    std::uniform_int_distribution<int> dx(-60, 60), dy(-40, 40), hold(1, 40);
    std::ostringstream s;
    s << "0.300 key tap 0x1C\n"; // "Fly"
    for (double t = 1.0; t < seconds - 1; t += 0.25) {
        char line[96];
        std::snprintf(line, sizeof line, "%.3f mouse move %d %d\n", t, dx(rng), dy(rng));
        s << line;
        const int k = kFlightKeys[key(rng)];
        std::snprintf(line, sizeof line, "%.3f key down 0x%02X\n%.3f key up 0x%02X\n", t + 0.01, k,
                      t + 0.01 + hold(rng) / 100.0, k);
        s << line;
    }
    return s.str();
}

long StatusKb(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

TEST(SoakTest, TenMinutesOfRandomFlyingKeepSoundAndStopGrowing)
{
    const char *env = std::getenv("VOLANTOR_SOAK_SECONDS");
    const double seconds = env ? std::atof(env) : 600;
    ASSERT_GT(seconds, 120);
    ProgramRun run;
    run.WriteFile("soak.script", RandomFlight(seconds, 17));
    ProgramProcess p(run.Dir(), {"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "soak.script", "--trace",
                                 "trace.csv", "--seconds", std::to_string(seconds)});
    ASSERT_TRUE(p.Started());
    // Resident size against the trace's length, which grows with the simulated time.
    struct Sample {
        uintmax_t traceBytes;
        long rssKb;
    };
    std::vector<Sample> samples;
    while (p.Running()) {
        std::error_code ec;
        const uintmax_t bytes = std::filesystem::file_size(run.Path("trace.csv"), ec);
        const long rss = StatusKb(p.Pid(), "VmRSS:");
        if (!ec && rss > 0)
            samples.push_back({bytes, rss});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(p.Wait(1));
    ASSERT_EQ(p.Status(), 0) << p.Err();

    // Row by row (a TraceTable of ten minutes would hold a map for each of 36000 rows).
    std::ifstream trace(run.Path("trace.csv"));
    std::string line;
    do // the comment lines naming the model, then the header
        std::getline(trace, line);
    while (!line.empty() && line[0] == '#');
    const std::vector<std::string> names = TraceTable::Fields(line);
    long rows = 0;
    double lastTime = 0;
    while (std::getline(trace, line)) {
        ++rows;
        const std::vector<std::string> fields = TraceTable::Fields(line);
        ASSERT_EQ(fields.size(), names.size()) << "row " << rows << ": " << line;
        for (size_t i = 0; i < fields.size(); ++i) {
            const double value = std::strtod(fields[i].c_str(), nullptr);
            ASSERT_TRUE(std::isfinite(value)) << "row " << rows << " column " << names[i] << ": " << line;
            if (names[i] == "time")
                lastTime = value;
        }
    }
    EXPECT_GT(lastTime, seconds - 5) << "flew to the end";

#if !defined(__SANITIZE_ADDRESS__) // the leak checker at the program's exit stands in for this
    ASSERT_GT(samples.size(), 20u) << "too few samples of the running program";
    const uintmax_t firstMinute = static_cast<uintmax_t>(std::filesystem::file_size(run.Path("trace.csv")) * 60 / seconds);
    long afterFirstMinute = -1, highest = 0;
    for (const Sample &s : samples) {
        if (s.traceBytes < firstMinute)
            continue;
        if (afterFirstMinute < 0)
            afterFirstMinute = s.rssKb;
        highest = std::max(highest, s.rssKb);
    }
    ASSERT_GT(afterFirstMinute, 0);
    // A rewind plays the run again from its start: the run keeps every input event and clock
    // reading, and a moment a frame, some 2.5 kB a second of this flight.
    constexpr long kHistoryKbPerSecond = 3;
    const long allowed = 2048 + kHistoryKbPerSecond * static_cast<long>(seconds - 60);
    EXPECT_LT(highest - afterFirstMinute, allowed) << "resident size grew from " << afterFirstMinute << " kB to "
                                                   << highest << " kB after the first minute";
#endif
}

} // namespace
