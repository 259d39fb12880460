// The real SDL window under a virtual X display of the test's own: it opens, shows frames at the
// display's rate, takes keys sent with xdotool (a held key sets its key-state entry, a typed key
// reaches Getch) and closing it ends the program at once with status 0. The program writes what
// happens to its event log (VOLANTOR_EVENT_LOG).
#include "screen/Screen.h"
#include "support/EventLog.h"
#include "support/FileText.h"
#include "support/FlightTrace.h"
#include "support/PngImage.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/XWindow.h"
#include "support/XvfbServer.h"
#include "support/WindowFlight.h"
#include "support/XvfbTest.h"

#include "PpmTrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using eventlog::ReadLines;

class WindowTest : public XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        log = run.Path("events.log");
    }

    // Waits until the event log holds a line for which pred is true; its index, or -1.
    int WaitForLine(const std::function<bool(const std::string &)> &pred, double timeoutSeconds, size_t from = 0)
    {
        return eventlog::WaitForLine(log, pred, timeoutSeconds, from);
    }
    int WaitForLine(const std::string &text, double timeoutSeconds, size_t from = 0)
    {
        return WaitForLine([&](const std::string &l) { return l == text; }, timeoutSeconds, from);
    }
    // Waits for n more pages shown after line index from.
    bool WaitForPresents(int n, size_t from, double timeoutSeconds)
    {
        return eventlog::WaitForPresents(log, n, from, timeoutSeconds);
    }
    // Starts the program in the window with the event log on, these arguments and any more
    // environment entries, and focuses its window; window is 0 when none came.
    std::unique_ptr<ProgramProcess> StartInWindow(const std::vector<std::string> &args, unsigned long &window,
                                                  const std::vector<std::string> &extraEnv = {})
    {
        std::vector<std::string> env = Environment();
        env.push_back("VOLANTOR_EVENT_LOG=" + log);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        auto program = std::make_unique<ProgramProcess>(run.Dir(), args, env);
        window = program->Started() ? xwin::FindWindow(x->Display(), "Volantor", 30) : 0;
        if (window != 0)
            Xdotool({"windowfocus", "--sync", std::to_string(window)});
        return program;
    }
    // A shot of the window once a few more pages are shown.
    void Shoot(unsigned long window, const std::string &name, PngImage &png)
    {
        ASSERT_TRUE(WaitForPresents(3, ReadLines(log).size(), 10));
        ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", std::to_string(window), run.Path(name)}), 0);
        ASSERT_TRUE(png.Load(run.Path(name)));
    }
    // Pixels of one colour in a rectangle of the page, in a shot of the window (the page scaled).
    static int Count(const PngImage &png, uint32_t colour, int x0, int y0, int x1, int y1)
    {
        return CountColour(png, colour, x0, y0, x1, y1);
    }
    // A typed key, sent once the program has read the one before (its getch line in the log).
    void Type(const char *key, const char *getch)
    {
        const size_t from = ReadLines(log).size();
        Xdotool({"key", key});
        ASSERT_GE(WaitForLine(getch, 10, from), 0) << key;
        ASSERT_TRUE(WaitForPresents(3, ReadLines(log).size(), 10));
    }

    std::string log;
};

TEST_F(WindowTest, OpensShowsFramesTakesKeysAndClosesAtOnce)
{
    unsigned long window = 0;
    const auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR}, window);
    ProgramProcess &program = *started;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    ASSERT_TRUE(WaitForPresents(30, 0, 30)) << "no frames shown";

    // What the window shows: the page through the palette, scaled to a 4:3 area. Sharp scaling
    // blends only the pixels at colour edges.
    ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", id, run.Path("window.png")}), 0);
    PngImage shot;
    ASSERT_TRUE(shot.Load(run.Path("window.png")));
    EXPECT_EQ(shot.width * 3, shot.height * 4);
    std::set<uint32_t> palette;
    for (uint32_t c : plat::kPalette)
        palette.insert(c & 0xFFFFFF);
    size_t inPalette = 0;
    std::set<uint32_t> colours;
    for (uint32_t c : shot.rgb) {
        if (palette.count(c)) {
            ++inPalette;
            colours.insert(c);
        }
    }
    EXPECT_GT(inPalette, shot.rgb.size() * 9 / 10);
    EXPECT_GE(colours.size(), 2u) << "the window shows more than an empty page";

    // Keypad 8 held for a few frames, by its raw keycode (a keypad keysym makes xdotool toggle Num
    // Lock around it): entry 0x48 is set while it is held and cleared on release.
    Xdotool({"keydown", "80"});
    int down = WaitForLine("key 48 down", 10);
    ASSERT_GE(down, 0) << "the held key never set its entry";
    EXPECT_TRUE(WaitForPresents(5, static_cast<size_t>(down), 10));
    Xdotool({"keyup", "80"});
    const int released = WaitForLine("key 48 up", 10, static_cast<size_t>(down));
    EXPECT_GE(released, 0);
    // Cursor up is an extended key with its own entry (in the menu it moves the highlight from
    // "Fly" up to "Exit Simulator"; cursor down brings it back).
    Xdotool({"keydown", "Up"});
    int up = WaitForLine("key C8 down", 10);
    EXPECT_GE(up, 0);
    Xdotool({"keyup", "Up"});
    EXPECT_GE(WaitForLine("key C8 up", 10), 0);
    Xdotool({"key", "Down"});
    EXPECT_GE(WaitForLine("getch 5000", 10), 0);
    ASSERT_TRUE(WaitForPresents(3, ReadLines(log).size(), 10));
    // A typed key reaches Getch (the menu reads it: Return on "Fly" starts a flight).
    Xdotool({"key", "Return"});
    EXPECT_GE(WaitForLine("getch 000D", 10), 0);
    ASSERT_TRUE(WaitForPresents(10, ReadLines(log).size(), 10)) << "frames stopped";
    ASSERT_TRUE(WaitForPresents(90, 0, 20));
    ASSERT_TRUE(program.Running()) << program.Err();

    // Closing the window as a user does ends the program at once, as "Exit Simulator" would.
    const auto closed = Clock::now();
    ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
    ASSERT_TRUE(program.Wait(10)) << "the program did not end";
    const double seconds = std::chrono::duration<double>(Clock::now() - closed).count();
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(program.Status(), 0) << program.Err();
    EXPECT_EQ(program.Signal(), 0);
    EXPECT_NE(program.Out().find("See you soon at:"), std::string::npos) << program.Out();

    std::vector<std::string> lines = ReadLines(log);
    // Keypad 8 is not cursor up.
    for (int i = down; i >= 0 && i < released; ++i)
        EXPECT_EQ(lines[i].find("key C8"), std::string::npos) << lines[i];
    // Frames came at a display's rate: paced by vsync or to 60 Hz, never spinning.
    std::vector<double> times;
    for (const std::string &l : lines)
        if (l.rfind("present ", 0) == 0)
            times.push_back(std::stod(l.substr(8)) / 1e6);
    ASSERT_GE(times.size(), 90u);
    const double rate = (times.size() - 11) / (times.back() - times[10]);
    EXPECT_GT(rate, 20.0);
    EXPECT_LT(rate, 80.0);
}

// A window destroyed under the program (XDestroyWindow, as xdotool windowclose does, or a window
// manager's kill) ends it as closing the window does, in the menu and in flight: the farewell and
// status 0, no raw X error.
TEST_F(WindowTest, AWindowDestroyedUnderTheProgramEndsAsACloseDoes)
{
    for (bool bInFlight : {false, true}) {
        SCOPED_TRACE(bInFlight ? "in flight" : "in the menu");
        unsigned long window = 0;
        const auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR}, window);
        ProgramProcess &program = *started;
        ASSERT_NE(window, 0u) << program.Err();
        ASSERT_TRUE(WaitForPresents(30, ReadLines(log).size(), 30)) << "no frames shown";
        if (bInFlight) {
            Xdotool({"key", "Return"});
            ASSERT_GE(WaitForLine("getch 000D", 10), 0);
            ASSERT_TRUE(WaitForPresents(30, ReadLines(log).size(), 20));
        }
        Xdotool({"windowclose", std::to_string(window)});
        ASSERT_TRUE(program.Wait(10)) << "the program did not end";
        EXPECT_EQ(program.Signal(), 0);
        EXPECT_EQ(program.Status(), 0) << program.Err();
        EXPECT_EQ(program.Err().find("X Error"), std::string::npos) << program.Err();
        EXPECT_NE(program.Out().find("See you soon at:"), std::string::npos) << program.Out();
        std::filesystem::remove(log);
    }
}

TEST_F(WindowTest, FullScreenWithoutAWindowManagerShowsTheWholePage)
{
    // This display has no window manager: the window itself must cover the screen, or the page,
    // laid out for the screen, is cut at the window's edges.
    unsigned long window = 0;
    const auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--fullscreen", "--no-settings"}, window);
    ProgramProcess &program = *started;
    ASSERT_NE(window, 0u) << program.Err();
    ASSERT_TRUE(WaitForPresents(10, 0, 30));
    Xdotool({"key", "Return"}); // fly: the bottom row shows the controller's name
    ASSERT_TRUE(WaitForPresents(60, ReadLines(log).size(), 30));
    const std::string id = std::to_string(window);
    ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", id, run.Path("full.png")}), 0);
    PngImage shot;
    ASSERT_TRUE(shot.Load(run.Path("full.png")));
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 1024);
    // The page on the 1280 x 960 area in the middle: "MOUSE AILERON" at (488, 341) of the page
    // stands at about (976 ... 1180, 967) of the window, white.
    int nName = 0;
    for (int y = 950; y < 990 && y < shot.height; ++y)
        for (int x = 970; x < 1200 && x < shot.width; ++x)
            nName += shot.At(x, y) == 0xFFFFFF;
    EXPECT_GT(nName, 30) << "the controller's name at the bottom of the page";
    ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
    ASSERT_TRUE(program.Wait(10));
    EXPECT_EQ(program.Status(), 0) << program.Err();
    EXPECT_FALSE(std::filesystem::exists(run.Path("config/volantor/settings.conf")))
        << "--no-settings: a window run that writes no settings";
}

// The menu round trip of a pilot at the keyboard: Escape in the top menu starts a flight and
// Escape in the flight comes back, three times; then Up (to "Exit Simulator") and Return end the
// program with the farewell. The trace shows when the flights run.
TEST_F(WindowTest, MenuRoundTripDrivenByXdotoolKeys)
{
    const std::string trace = run.Path("trace.csv");
    unsigned long window = 0;
    const auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--trace", trace}, window);
    ProgramProcess &program = *started;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(window, 0u) << program.Err();
    ASSERT_TRUE(WaitForPresents(30, 0, 30)) << "no frames shown";

    auto Rows = [&] { return ReadLines(trace).size(); };
    // Waits until the trace has grown by n rows; false on time-out.
    auto WaitForRows = [&](size_t n, double seconds) {
        const size_t from = Rows();
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            if (Rows() >= from + n)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const size_t before = Rows();
        Xdotool({"key", "Escape"});
        ASSERT_TRUE(WaitForRows(30, 20)) << "no flight started " << program.Err();
        const size_t logFrom = ReadLines(log).size();
        Xdotool({"key", "Escape"});
        // Back in the menus: the trace stops growing while the menu pages keep coming.
        ASSERT_GE(WaitForLine("getch 001B", 10, logFrom), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const size_t inMenu = Rows();
        ASSERT_TRUE(WaitForPresents(20, ReadLines(log).size(), 10)) << "the menu shows no pages";
        EXPECT_EQ(Rows(), inMenu) << "the flight goes on";
        EXPECT_GT(inMenu, before + 30);
    }
    ASSERT_TRUE(program.Running()) << program.Err();
    // Keys typed within one menu pass count as one: Return only once the menu has taken Up.
    const size_t logFrom = ReadLines(log).size();
    Xdotool({"key", "Up"});
    ASSERT_GE(WaitForLine("getch 4800", 10, logFrom), 0);
    ASSERT_TRUE(WaitForPresents(3, ReadLines(log).size(), 10));
    Xdotool({"key", "Return"});
    ASSERT_TRUE(program.Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(program.Status(), 0) << program.Err();
    EXPECT_NE(program.Out().find("See you soon at:"), std::string::npos) << program.Out();
}


// A new pilot's first session in the window, driven with xdotool: no joystick.cal yet, so the
// calibration comes first (Return twice); the top menu; Escape into a flight; Q held to full
// throttle; the mouse pulled back to lift off; a turn; Escape back to the menu; Options > Weather
// with the wind raised; a second flight in that wind; "Exit Simulator". The window is shot at
// each step and checked by colour at known places of the 640 x 350 page.
TEST_F(WindowTest, NewPilotsFirstSessionFromCalibrationToExit)
{
    std::filesystem::remove(run.Path("config/volantor/joystick.cal"));
    const std::string trace = run.Path("trace.csv");
    unsigned long window = 0;
    const auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--trace", trace}, window);
    ProgramProcess &program = *started;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    ASSERT_TRUE(WaitForPresents(10, 0, 30)) << "no frames shown";

    int shots = 0;
    auto Shoot = [&](PngImage &png) {
        const std::string file = run.Path("step" + std::to_string(++shots) + ".png");
        ASSERT_TRUE(WaitForPresents(3, ReadLines(log).size(), 10));
        ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", id, file}), 0);
        ASSERT_TRUE(png.Load(file));
    };
    constexpr uint32_t kYellow = 0xFFFF55, kBrown = 0xAA5500, kLightRed = 0xFF5555, kDarkGrey = 0x555555;
    auto Rows = [&] { return TraceSoFar(trace); };
    auto Wait = [&](const std::function<bool(const TraceTable &)> &pred, double seconds) {
        return WaitForTrace(trace, pred, seconds);
    };
    auto Move = [&](int dx, int dy, int steps) { MoveMouse(*x, dx, dy, steps); };

    PngImage png;
    // The calibration screen: the yellow frames of its two sticks.
    Shoot(png);
    EXPECT_GT(Count(png, kYellow, 0, 40, 640, 330), 1000) << "no calibration screen";
    Type("Return", "getch 000D"); // centred
    Type("Return", "getch 000D"); // the ends: none, the mouse is flown
    EXPECT_TRUE(std::filesystem::exists(run.Path("config/volantor/joystick.cal")));

    // The top menu: its brown title "Volantor".
    Shoot(png);
    EXPECT_GT(Count(png, kBrown, 45, 40, 150, 75), 100) << "no title";

    // Escape flies; Q held opens the throttle to full.
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.size() > 30; }, 20)) << program.Err();
    Xdotool({"keydown", "q"});
    EXPECT_TRUE(Wait([&](const TraceTable &t) {
        return t.rows.back().at("thrust") > 0.99 * ThrustAt(t.rows.back(), 1.0);
    }, 10)) << "Q did not open the throttle";
    Xdotool({"keyup", "q"});
    // The mouse pulled back a little (up elevator): the model leaves the runway and climbs.
    Move(0, 10, 10);
    EXPECT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("elevator") < 0; }, 5));
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("py") > 3; }, 30))
        << "never lifted off";
    // In flight: the instrument panel's dark grey frames, the red "Thrust" of the input feedback and
    // the trainer's light red near the middle, where the camera looks.
    Shoot(png);
    EXPECT_GT(Count(png, kDarkGrey, 160, 280, 480, 350), 200) << "no instrument panel";
    EXPECT_GT(Count(png, kLightRed, 480, 225, 540, 240), 20) << "no input feedback";
    EXPECT_GT(Count(png, kLightRed, 220, 100, 420, 250), 2) << "the trainer is not in view";

    // A turn: a roll to the right and back; the heading swings.
    const auto before = Rows().rows.back();
    const double heading = std::atan2(before.at("vz"), before.at("vx"));
    Move(40, 0, 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Move(-40, 0, 8);
    EXPECT_TRUE(Wait(
        [&](const TraceTable &t) {
            const auto &now = t.rows.back();
            return std::fabs(std::remainder(std::atan2(now.at("vz"), now.at("vx")) - heading, 6.283185307)) > 0.35;
        },
        20))
        << "the model did not turn";

    // Back to the menu, then Options > Weather, the wind from 5 to 10 km/h.
    Type("Escape", "getch 001B");
    Shoot(png);
    EXPECT_GT(Count(png, kBrown, 45, 40, 150, 75), 100) << "no menu after the flight";
    Type("Down", "getch 5000");
    Type("Down", "getch 5000");
    Type("Return", "getch 000D"); // Options, below Lessons
    Type("Down", "getch 5000");
    Type("Down", "getch 5000");
    Type("Return", "getch 000D"); // Weather
    Shoot(png);
    EXPECT_GT(Count(png, kBrown, 45, 40, 150, 75), 100) << "no Weather title";
    for (int i = 0; i < 5; ++i)
        Type("Right", "getch 4D00");
    Type("Escape", "getch 001B");
    Type("Escape", "getch 001B");
    // The second flight goes on in the new wind.
    const size_t firstFlight = Rows().rows.size();
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(Wait([&](const TraceTable &t) { return t.rows.size() > firstFlight + 30; }, 20));
    const auto windy = Rows().rows.back();
    EXPECT_NEAR(std::hypot(windy.at("wind_x"), windy.at("wind_z")), 10 / 3.6, 0.01);
    Shoot(png);
    EXPECT_GT(Count(png, kDarkGrey, 160, 280, 480, 350), 200) << "no instrument panel in the second flight";

    // "Exit Simulator": back to the menu, whose highlight stayed on "Options", Up three times round
    // to the last entry, Return.
    Type("Escape", "getch 001B");
    Type("Up", "getch 4800");
    Type("Up", "getch 4800");
    Type("Up", "getch 4800");
    Xdotool({"key", "Return"});
    ASSERT_TRUE(program.Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(program.Status(), 0) << program.Err();
    EXPECT_NE(program.Out().find("See you soon at:"), std::string::npos) << program.Out();
    // The session's wind is kept for the next start.
    EXPECT_NE(ReadText(run.Path("config/volantor/settings.conf")).find("wind-speed = 10\n"), std::string::npos)
        << ReadText(run.Path("config/volantor/settings.conf"));
}

// The transmitter through the sound card and the input check in the window: the capture goes
// through SDL's audio capture, on SDL's file-backed "disk" driver (SDL_DISKAUDIOFILEIN names the
// recording it captures), and the input check's latency figures are the event log's: from each
// pump that took the pilot's input ("take") to the page presented after it ("present").

// The line of standard output beginning with prefix after the first n such lines, once there is
// one; "" after the time.
std::string WaitForOutLine(const ProgramProcess &program, const std::string &prefix, size_t n, double seconds)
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

size_t OutLines(const ProgramProcess &program, const std::string &prefix)
{
    const std::string out = program.Out();
    size_t n = 0;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1))
        n += out.find('\n', at) != std::string::npos ? 1 : 0;
    return n;
}

// Options > Model in the window: the trainer flown first, then the glider chosen and flown in the
// next flight, then the sport model; each shot in flight shows the model in view and the
// instruments with its name in the input feedback box; the choice is kept for the next start.
TEST_F(WindowTest, OptionsModelFliesTheGliderThenTheSportModelAndTheChoiceIsKept)
{
    const std::string trace = run.Path("trace.csv");
    unsigned long window = 0;
    auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--trace", trace}, window);
    ASSERT_TRUE(started->Started());
    ASSERT_NE(window, 0u) << started->Err();
    ASSERT_TRUE(WaitForPresents(10, 0, 30)) << "no frames shown";
    constexpr uint32_t kBrown = 0xAA5500, kDarkGrey = 0x555555, kWhite = 0xFFFFFF, kYellow = 0xFFFF55;
    PngImage png;
    // A flight of the model named: its rows in the trace, the panel, the model and its name.
    auto Flight = [&](const char *strModel, const std::string &shot) {
        const size_t from = TraceSoFar(trace).rows.size();
        Xdotool({"key", "Escape"});
        ASSERT_TRUE(WaitForTrace(trace, [&](const TraceTable &t) {
            return t.rows.size() > from + 90 && t.models.back() == strModel;
        }, 30)) << strModel << " " << started->Err();
        Shoot(window, shot, png);
        EXPECT_GT(Count(png, kDarkGrey, 160, 280, 480, 350), 200) << shot << ": no instrument panel";
        EXPECT_GT(Count(png, kWhite, 560, 325, 636, 337), 10) << shot << ": no model's name in the box";
        EXPECT_GT(Count(png, kYellow, 100, 20, 540, 270), 2) << shot << ": the model is not in view";
        Type("Escape", "getch 001B");
    };
    Flight("TRAINER", "model-trainer.png");
    // Options > Model: the highlight on the trainer, the one flown; Up twice to the glider.
    Type("Down", "getch 5000"); // "Lessons"
    Type("Down", "getch 5000"); // "Options"
    Type("Return", "getch 000D");
    for (int i = 0; i < 3; ++i)
        Type("Down", "getch 5000");
    Type("Return", "getch 000D");
    Shoot(window, "model-menu.png", png);
    EXPECT_GT(Count(png, kBrown, 45, 40, 150, 75), 50) << "no Model title";
    Type("Up", "getch 4800");
    Type("Up", "getch 4800");
    Type("Return", "getch 000D"); // back to the top menu, its highlight on "Options"
    Flight("GLIDER", "model-glider.png");
    Type("Return", "getch 000D"); // Options, its highlight on "Model"
    Type("Return", "getch 000D");
    Type("Down", "getch 5000");
    Type("Return", "getch 000D");
    Flight("SPORT", "model-sport.png");
    for (int i = 0; i < 3; ++i) // from "Options" up past "Lessons" and "Fly" to the last entry
        Type("Up", "getch 4800");
    Xdotool({"key", "Return"}); // "Exit Simulator"
    ASSERT_TRUE(started->Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(started->Status(), 0) << started->Err();
    EXPECT_NE(ReadText(run.Path("config/volantor/settings.conf")).find("model = sport\n"), std::string::npos)
        << ReadText(run.Path("config/volantor/settings.conf"));

    // The next start flies the sport model at once.
    started.reset();
    std::filesystem::remove(log);
    std::filesystem::remove(trace);
    auto again = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--trace", trace}, window);
    ASSERT_NE(window, 0u) << again->Err();
    ASSERT_TRUE(WaitForPresents(10, 0, 30)) << "no frames shown";
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(WaitForTrace(trace, [](const TraceTable &t) { return t.rows.size() > 30; }, 30)) << again->Err();
    EXPECT_EQ(TraceSoFar(trace).models.front(), "SPORT");
    Shoot(window, "model-kept.png", png);
    Type("Escape", "getch 001B");
    Type("Up", "getch 4800");
    Xdotool({"key", "Return"});
    ASSERT_TRUE(again->Wait(10));
    EXPECT_EQ(again->Status(), 0) << again->Err();
}

TEST_F(WindowTest, TheSoundCardIsCapturedThroughSdlsDiskDriver)
{
    PpmTrainSpec spec;
    spec.seconds = 30;
    spec.keys = {{0, {1500, 1200, 1800, 1600}}};
    ASSERT_TRUE(WritePpmSamples(MakePpmTrain(spec).samples, run.Path("trainer.raw")));
    unsigned long window = 0;
    const auto program = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--diagnose", "ppm"}, window,
                                       {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + run.Path("trainer.raw"),
                                        "SDL_DISKAUDIOFILE=" + run.Path("played.raw")});
    ASSERT_TRUE(program->Started());
    ASSERT_NE(window, 0u) << program->Err();
    const std::string line =
        WaitForOutLine(*program, "ppm: polarity positive, ", 1, 20); // the second: a full second of frames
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
    Shoot(window, "ppm.png", png);
    const uint32_t green = plat::kPalette[10] & 0xFFFFFF;
    EXPECT_GT(Count(png, green, 0, 64, 640, 155), 300) << "no scope trace";
    EXPECT_GT(Count(png, green, 150, 186, 640, 250), 500) << "no channel bars";
    ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
    ASSERT_TRUE(program->Wait(20));
    EXPECT_EQ(program->Status(), 0) << program->Err();
}

// The mouse moved in small steps for three seconds: the input check's last figures, printed with
// the time they were made at, are those of the event log's pairs whose page came in the 5 s before
// that time. The journal of that session, replayed headless, prints the same figures.
TEST_F(WindowTest, TheInputChecksLatencyIsTheEventLogs)
{
    unsigned long window = 0;
    const auto program =
        StartInWindow({"--data", VOLANTOR_DATA_DIR, "--diagnose", "latency", "--record", "check.journal"}, window);
    ASSERT_TRUE(program->Started());
    ASSERT_NE(window, 0u) << program->Err();
    const std::string prefix = "input check at ";
    ASSERT_FALSE(WaitForOutLine(*program, prefix, 0, 20).empty()) << program->Out() << program->Err();
    for (int i = 0; i < 60; ++i) {
        Xdotool({"mousemove_relative", "--", i % 20 < 10 ? "6" : "-6", "2"});
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    PngImage png;
    Shoot(window, "check.png", png);
    // A line made after the last motion was taken (one a second).
    const size_t printed = OutLines(*program, prefix);
    const std::string line = WaitForOutLine(*program, prefix, printed, 5);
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
    EXPECT_GT(Count(png, plat::kPalette[15] & 0xFFFFFF, 0, 230, 640, 250), 100);
    EXPECT_GT(Count(png, plat::kPalette[14] & 0xFFFFFF, 0, 186, 400, 204), 50);

    Xdotool({"key", "Escape"});
    ASSERT_TRUE(program->Wait(20));
    EXPECT_EQ(program->Status(), 0) << program->Err();
    ProgramResult replay = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", "check.journal"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find(line.substr(line.find(": MOUSE AILERON"))), std::string::npos)
        << line << "\n" << replay.out;
}

} // namespace

// The flight school in the window: Lessons > lesson 1's briefing > the take-off flown with Q to the
// result screen, Retry, a flight left with Escape, its result, Menu back to the list (lesson 1
// now passed); then a free flight dived into the ground: the frozen crash, its debrief, Return
// flying on, and Exit Simulator. Each step shot and checked by colour where the page puts it.
TEST_F(WindowTest, LessonBriefingFlightResultRetryMenuAndACrashsDebrief)
{
    const std::string trace = run.Path("trace.csv");
    unsigned long window = 0;
    const auto started = StartInWindow({"--data", VOLANTOR_DATA_DIR, "--trace", trace}, window);
    ProgramProcess &program = *started;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(window, 0u) << program.Err();
    ASSERT_TRUE(WaitForPresents(10, 0, 30)) << "no frames shown";
    constexpr uint32_t kYellow = 0xFFFF55, kBrown = 0xAA5500, kLightCyan = 0x55FFFF, kLightGreen = 0x55FF55,
                       kLightRed = 0xFF5555;
    PngImage png;
    // Shots of the window until one shows what is waited for (a page that waits for a key, as the
    // debrief does, is shown once: no page follows it to wait for).
    auto ShootUntil = [&](const char *name, const std::function<bool()> &shows, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", std::to_string(window), run.Path(name)}), 0);
            ASSERT_TRUE(png.Load(run.Path(name)));
        } while (!shows() && Clock::now() < deadline);
    };

    Type("Down", "getch 5000");
    Type("Return", "getch 000D"); // Lessons
    Shoot(window, "lessons.png", png);
    EXPECT_GT(Count(png, kBrown, 45, 40, 200, 75), 100) << "no Lessons title";
    Type("Return", "getch 000D"); // lesson 1's briefing
    Shoot(window, "briefing.png", png);
    EXPECT_GT(Count(png, kYellow, 160, 20, 480, 45), 200) << "no briefing title";
    EXPECT_GT(Count(png, kLightCyan, 40, 80, 600, 160), 300) << "no briefing text";

    // The lesson: full throttle, hands off, to 20 m.
    Type("Return", "getch 000D");
    Xdotool({"keydown", "q"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Xdotool({"keyup", "q"});
    ShootUntil("passed.png", [&] { return Count(png, kLightGreen, 240, 44, 400, 70) > 100; }, 40);
    ASSERT_GT(Count(png, kLightGreen, 240, 44, 400, 70), 100) << "no Passed";

    // Retry (left of the Next lesson offered after a pass): the lesson again, left with Escape.
    Type("Left", "getch 4B00");
    Type("Return", "getch 000D");
    ASSERT_TRUE(WaitForPresents(60, ReadLines(log).size(), 10));
    Shoot(window, "retry.png", png);
    EXPECT_GT(Count(png, kYellow, 150, 6, 490, 20), 50) << "no goal line";
    Type("Escape", "getch 001B");
    Shoot(window, "failed.png", png);
    EXPECT_GT(Count(png, kLightRed, 240, 44, 400, 70), 100) << "no Failed";
    // Menu: twice right of Retry, offered after a failure.
    Type("Right", "getch 4D00");
    Type("Right", "getch 4D00");
    Type("Return", "getch 000D");
    Shoot(window, "list.png", png);
    EXPECT_GT(Count(png, kBrown, 45, 40, 200, 75), 100) << "not back in the list";
    EXPECT_GT(Count(png, kLightGreen, 470, 100, 540, 120), 20) << "lesson 1 not marked passed";
    Type("Escape", "getch 001B");

    // A free flight, dived into the ground from the approach.
    const size_t before = ReadLines(log).size();
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(WaitForPresents(30, before, 20));
    Xdotool({"keydown", "F8"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool({"keyup", "F8"});
    for (int i = 0; i < 20; ++i) {
        Xdotool({"mousemove_relative", "--", "0", "-30"});
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    ShootUntil("debrief.png", [&] { return Count(png, kYellow, 200, 6, 440, 30) > 200; }, 30);
    EXPECT_GT(Count(png, kYellow, 200, 6, 440, 30), 200) << "no debrief title";
    EXPECT_GT(Count(png, kLightRed, 60, 38, 580, 58), 100) << "no cause";
    EXPECT_GT(Count(png, kYellow, 70, 72, 570, 182), 100) << "no height curve";
    // Return flies on.
    const size_t debriefed = ReadLines(log).size();
    Xdotool({"key", "Return"});
    ASSERT_GE(WaitForLine("getch 000D", 10, debriefed), 0);
    Shoot(window, "flying.png", png);
    EXPECT_LT(Count(png, kYellow, 200, 6, 440, 30), 50) << "the debrief stayed";
    Type("Escape", "getch 001B");
    Type("Up", "getch 4800"); // from Lessons, where the highlight stayed, to Fly
    Type("Up", "getch 4800"); // and round to Exit Simulator
    Xdotool({"key", "Return"});
    ASSERT_TRUE(program.Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(program.Status(), 0) << program.Err();
    const std::string book = ReadText(run.Path("state/volantor/logbook.csv"));
    EXPECT_NE(book.find(",lesson 01-TakeOff,passed,"), std::string::npos) << book;
    EXPECT_NE(book.find(",free flight,crashed,"), std::string::npos) << book;
}
