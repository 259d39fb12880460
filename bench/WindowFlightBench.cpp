// The whole program in its window, as a pilot runs it, under an Xvfb of its own:
// - 30 s of flight at 60 Hz (1280 x 800, so the window is 960 x 720), with thrust held for the
//   take-off and a tap of J or K (a tank more or fewer, keys that no wait holds) every half second.
//   Reported from /proc: the CPU the program used (cores), its most threads and its peak resident
//   memory; and from its event log the time from each pump that took a key event to the present
//   of the first page showing it (median and largest).
// - The same flight in a window of 3840 x 2160: the CPU of the X server beside the program's.
// - Key to page: I (the dials) and F10 (the frame rate) tapped in flight, each timed from its
//   pump to the present of the page that shows it (the event log's "panel" line for I), and from
//   the key sent to the change seen in the window's pixels.
#include "support/EventLog.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/XWindow.h"
#include "support/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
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

// The process of an X server (an Xvfb whose command line names its authority file), or -1.
pid_t ServerPid(const std::string &authority)
{
    DIR *proc = ::opendir("/proc");
    pid_t found = -1;
    while (dirent *e = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(e->d_name);
        if (pid <= 0)
            continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/cmdline");
        std::string cmd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> words;
        std::istringstream split(cmd);
        for (std::string w; std::getline(split, w, '\0');)
            words.push_back(w);
        const bool xvfb = !words.empty() && words[0].size() >= 4 && words[0].rfind("Xvfb") == words[0].size() - 4;
        if (xvfb && std::find(words.begin(), words.end(), authority) != words.end())
            found = pid;
    }
    if (proc)
        ::closedir(proc);
    return found;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The program flying in its window on an Xvfb of its own: started, "Fly" chosen, a second flown.
class WindowFlight {
public:
    WindowFlight(int nScreenW, int nScreenH) : m_x(m_run.Dir(), nScreenW, nScreenH)
    {
        if (!m_x.Ok()) {
            m_strError = m_x.Error();
            return;
        }
        ::setenv("XAUTHORITY", m_x.Authority().c_str(), 1);
        m_strLog = m_run.Path("events.log");
        std::vector<std::string> env = m_x.Environment();
        env.push_back("VOLANTOR_EVENT_LOG=" + m_strLog);
        m_pProgram = std::make_unique<ProgramProcess>(m_run.Dir(), std::vector<std::string>{"--data", VOLANTOR_DATA_DIR}, env);
        m_nWindow = xwin::FindWindow(m_x.Display(), "Volantor", 30);
        if (!m_pProgram->Started() || m_nWindow == 0) {
            m_strError = "the window did not open";
            return;
        }
        Xdotool({"windowfocus", "--sync", std::to_string(m_nWindow), "key", "Return"}); // fly
        eventlog::WaitForLine(m_strLog, [](const std::string &l) { return l == "getch 000D"; }, 20);
        eventlog::WaitForPresents(m_strLog, 60, Lines().size(), 20); // a second of flight
    }
    ~WindowFlight()
    {
        if (m_nWindow != 0) {
            xwin::SendDeleteWindow(m_x.Display(), m_nWindow);
            m_pProgram->Wait(10);
        }
    }

    bool Ok() const { return m_strError.empty(); }
    const std::string &Error() const { return m_strError; }
    pid_t Pid() const { return m_pProgram->Pid(); }
    const XvfbServer &X() const { return m_x; }
    unsigned long Window() const { return m_nWindow; }
    std::vector<std::string> Lines() const { return eventlog::ReadLines(m_strLog); }
    void Xdotool(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "xdotool");
        RunWithDisplay(m_x, args);
    }
    // Flies for the given time with thrust held for the first 5 s and a tap of J or K every half
    // second; the most threads seen.
    long Fly(std::chrono::seconds length) const
    {
        const auto start = Clock::now();
        long threads = StatusField(Pid(), "Threads");
        Xdotool({"keydown", "q"});
        for (int tap = 1; Clock::now() - start < length; ++tap) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(500) * tap);
            if (tap == 10)
                Xdotool({"keyup", "q"});
            Xdotool({"key", tap % 2 ? "j" : "k"}); // a tank more, a tank fewer
            threads = std::max(threads, StatusField(Pid(), "Threads"));
        }
        return threads;
    }

private:
    ProgramRun m_run;
    XvfbServer m_x;
    std::string m_strLog, m_strError;
    std::unique_ptr<ProgramProcess> m_pProgram;
    unsigned long m_nWindow = 0;
};

// A window flight on a display of this size, or none when it cannot be had (the benchmark then
// says why and is skipped).
std::unique_ptr<WindowFlight> StartFlight(benchmark::State &state, int nScreenW, int nScreenH)
{
    if (!XvfbServer::Available()) {
        state.SkipWithError("Xvfb is not installed");
        return nullptr;
    }
    auto flight = std::make_unique<WindowFlight>(nScreenW, nScreenH);
    if (!flight->Ok()) {
        state.SkipWithError(flight->Error().c_str());
        return nullptr;
    }
    return flight;
}

// The log's lines from index from on, and how many of them are presents.
std::vector<std::string> LinesFrom(const WindowFlight &flight, size_t from, long *pPresents = nullptr)
{
    std::vector<std::string> lines = flight.Lines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(from, lines.size())));
    if (pPresents)
        *pPresents = std::count_if(lines.begin(), lines.end(),
                                   [](const std::string &l) { return l.rfind("present ", 0) == 0; });
    return lines;
}

void BM_WindowFlight30s(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<WindowFlight> pFlight = StartFlight(state, 1280, 800);
        if (!pFlight)
            return;
        const WindowFlight &flight = *pFlight;
        const size_t from = flight.Lines().size();
        const double cpu0 = CpuSeconds(flight.Pid());
        const auto start = Clock::now();
        const long threads = flight.Fly(std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = CpuSeconds(flight.Pid()) - cpu0;
        const long peakKb = StatusField(flight.Pid(), "VmHWM");
        long presents = 0;
        const std::vector<double> latency = eventlog::TakeToPresentMicros(LinesFrom(flight, from, &presents));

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

// The X server's share: what it costs to show the flight in a 3840 x 2160 window (the window
// surface alone is 31.6 MiB), beside the program's own CPU and memory.
void BM_XServerIn3840x2160Window(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<WindowFlight> pFlight = StartFlight(state, 3840, 2160);
        if (!pFlight)
            return;
        const WindowFlight &flight = *pFlight;
        const std::string id = std::to_string(flight.Window());
        flight.Xdotool({"windowmove", id, "0", "0", "windowsize", id, "3840", "2160"});
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const pid_t server = ServerPid(flight.X().Authority());
        if (server < 0) {
            state.SkipWithError("the X server's process was not found");
            return;
        }
        const size_t from = flight.Lines().size();
        const double cpu0 = CpuSeconds(flight.Pid()), server0 = CpuSeconds(server);
        const auto start = Clock::now();
        flight.Fly(std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        long presents = 0;
        LinesFrom(flight, from, &presents);
        state.counters["pages_per_s"] = presents / seconds;
        if (Display *d = XOpenDisplay(flight.X().Display().c_str())) {
            XWindowAttributes attributes{};
            XGetWindowAttributes(d, flight.Window(), &attributes);
            state.counters["window_width"] = attributes.width;
            state.counters["window_height"] = attributes.height;
            XCloseDisplay(d);
        }
        state.counters["xserver_cores"] = (CpuSeconds(server) - server0) / seconds;
        state.counters["cpu_cores"] = (CpuSeconds(flight.Pid()) - cpu0) / seconds;
        state.counters["peak_rss_MB"] = StatusField(flight.Pid(), "VmHWM") / 1024.0;
    }
}
BENCHMARK(BM_XServerIn3840x2160Window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Pixels of one colour (0xRRGGBB) in a rectangle of the window.
int CountColour(Display *d, unsigned long window, int x, int y, int w, int h, unsigned long colour)
{
    XImage *image = XGetImage(d, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        return -1;
    int n = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            n += (XGetPixel(image, i, j) & 0xFFFFFF) == colour;
    XDestroyImage(image);
    return n;
}

// Times a key from the moment it is sent to the first look at the window in which `shown`
// changed its answer; -1 when it did not within half a second.
double KeyToWindowMillis(const WindowFlight &flight, const char *key, const std::function<bool()> &shown)
{
    const bool before = shown();
    const auto sent = Clock::now();
    std::thread press([&] { flight.Xdotool({"key", key}); });
    double millis = -1.0;
    while (Clock::now() - sent < std::chrono::milliseconds(500)) {
        if (shown() != before) {
            millis = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    press.join();
    return millis;
}

// For every line matching `effect`, the microseconds from the last pump that took keys before it
// to the first page presented after it.
std::vector<double> PumpToPageMicros(const std::vector<std::string> &lines, const std::function<bool(const std::string &)> &effect)
{
    std::vector<double> latencies;
    double taken = -1.0;
    bool waiting = false;
    for (const std::string &l : lines) {
        if (l.rfind("take ", 0) == 0) {
            taken = std::stod(l.substr(5));
        } else if (effect(l) && taken >= 0) {
            waiting = true;
        } else if (waiting && l.rfind("present ", 0) == 0) {
            latencies.push_back(std::stod(l.substr(8)) - taken);
            waiting = false;
        }
    }
    return latencies;
}

void BM_KeyToPage(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<WindowFlight> pFlight = StartFlight(state, 1280, 800);
        if (!pFlight)
            return;
        const WindowFlight &flight = *pFlight;
        Display *d = XOpenDisplay(flight.X().Display().c_str());
        if (!d) {
            state.SkipWithError("the display cannot be opened");
            return;
        }
        // In the 960 x 720 window (1.5 x the page across, about 2 x down): the dark grey top edges
        // of the dials' frames (page row 280), the frame rate's cyan text at the top left; after
        // the camera's flight in (260 frames), which sweeps the scene across them.
        auto dials = [&] { return CountColour(d, flight.Window(), 240, 570, 470, 12, 0x555555) > 300; };
        auto frameRate = [&] { return CountColour(d, flight.Window(), 0, 8, 160, 30, 0x00AAAA) > 20; };
        std::this_thread::sleep_for(std::chrono::seconds(4));
        const size_t from = flight.Lines().size();
        std::vector<double> window[2]; // I, F10
        for (int round = 0; round < 20; ++round) {
            window[0].push_back(KeyToWindowMillis(flight, "i", dials));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            window[1].push_back(KeyToWindowMillis(flight, "F10", frameRate));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        XCloseDisplay(d);
        const std::vector<double> log =
            PumpToPageMicros(LinesFrom(flight, from), [](const std::string &l) { return l.rfind("panel ", 0) == 0; });
        state.counters["I_log_median_ms"] = Median(log) / 1000.0;
        state.counters["I_window_median_ms"] = Median(window[0]);
        state.counters["F10_window_median_ms"] = Median(window[1]);
        state.counters["I_missed"] = static_cast<double>(std::count(window[0].begin(), window[0].end(), -1.0));
        state.counters["F10_missed"] = static_cast<double>(std::count(window[1].begin(), window[1].end(), -1.0));
    }
}
BENCHMARK(BM_KeyToPage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
