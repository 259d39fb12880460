// The whole program in its window, as a pilot runs it: 30 s of flight at 60 Hz under an Xvfb of
// its own (1280 x 800, so the window is 960 x 720), with thrust held for the take-off and a tap of
// J or K (a tank more or fewer, keys that no wait holds) every half second. Reported from /proc:
// the CPU the program used (cores), its most threads and its peak resident memory; and from its
// event log the time from each pump that took a key event to the present of the first page showing
// it (median and largest).
#include "support/EventLog.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/XWindow.h"
#include "support/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// User plus system CPU time of a process in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')'); // the name may hold blanks
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && fields >> field; ++i) // fields 14 and 15: utime, stime
        if (i >= 14)
            ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A field of /proc/PID/status ("Threads", "VmHWM" in kB).
long StatusField(pid_t pid, const std::string &name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    return 0;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_WindowFlight30s(benchmark::State &state)
{
    if (!XvfbServer::Available()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    for (auto _ : state) {
        ProgramRun run;
        XvfbServer x(run.Dir(), 1280, 800);
        if (!x.Ok()) {
            state.SkipWithError(x.Error().c_str());
            return;
        }
        ::setenv("XAUTHORITY", x.Authority().c_str(), 1);
        const std::string log = run.Path("events.log");
        std::vector<std::string> env = x.Environment();
        env.push_back("VOLANTOR_EVENT_LOG=" + log);
        ProgramProcess program(run.Dir(), {"--data", VOLANTOR_DATA_DIR}, env);
        const unsigned long window = xwin::FindWindow(x.Display(), "Volantor", 30);
        if (!program.Started() || window == 0) {
            state.SkipWithError("the window did not open");
            return;
        }
        const std::string id = std::to_string(window);
        auto xdotool = [&](std::vector<std::string> args) {
            args.insert(args.begin(), "xdotool");
            RunWithDisplay(x, args);
        };
        xdotool({"windowfocus", "--sync", id, "key", "Return"}); // fly
        eventlog::WaitForLine(log, [](const std::string &l) { return l == "getch 000D"; }, 20);
        eventlog::WaitForPresents(log, 60, eventlog::ReadLines(log).size(), 20); // a second of flight

        const pid_t pid = program.Pid();
        const size_t from = eventlog::ReadLines(log).size();
        const double cpu0 = CpuSeconds(pid);
        const auto start = Clock::now();
        long threads = StatusField(pid, "Threads");
        xdotool({"keydown", "q"}); // thrust for the take-off
        for (int tap = 1; Clock::now() - start < std::chrono::seconds(30); ++tap) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(500) * tap);
            if (tap == 10)
                xdotool({"keyup", "q"});
            xdotool({"key", tap % 2 ? "j" : "k"}); // a tank more, a tank fewer
            threads = std::max(threads, StatusField(pid, "Threads"));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = CpuSeconds(pid) - cpu0;
        const long peakKb = StatusField(pid, "VmHWM");
        std::vector<std::string> lines = eventlog::ReadLines(log);
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(from, lines.size())));
        const std::vector<double> latency = eventlog::TakeToPresentMicros(lines);
        const long presents = std::count_if(lines.begin(), lines.end(),
                                            [](const std::string &l) { return l.rfind("present ", 0) == 0; });
        xwin::SendDeleteWindow(x.Display(), window);
        program.Wait(10);

        state.counters["cpu_cores"] = cpu / seconds;
        state.counters["threads"] = static_cast<double>(threads);
        state.counters["peak_rss_MB"] = peakKb / 1024.0;
        state.counters["pages_per_s"] = presents / seconds;
        state.counters["latency_median_ms"] = Median(latency) / 1000.0;
        state.counters["latency_max_ms"] =
            latency.empty() ? 0.0 : *std::max_element(latency.begin(), latency.end()) / 1000.0;
        state.counters["key_pumps"] = static_cast<double>(latency.size());
    }
}
BENCHMARK(BM_WindowFlight30s)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
