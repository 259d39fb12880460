// A window session recorded and replayed headless: menus, a flight with the mouse and keys sent by
// xdotool, Escape and Exit Simulator, recorded with --record; the headless replay of its journal
// writes the same trace and the same screenshots, and a replay in the window, whose viewer moves
// the camera with the keypad, the same trace.
#include "support/ProgramProcess.h"
#include "support/XWindow.h"
#include "support/XvfbTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The flip (shown page) of the last trace row written so far, 0 before any.
long LastTracedPage(const std::string &path)
{
    std::ifstream in(path);
    std::string line, last;
    std::getline(in, line); // the model
    std::getline(in, line); // the header
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && line.find(',') != std::string::npos)
            last = line;
    return last.empty() ? 0 : std::atol(last.c_str());
}

class JournalWindowTest : public XvfbTest {};

TEST_F(JournalWindowTest, AWindowSessionReplaysHeadlessToTheSameTraceAndScreenshots)
{
    const std::vector<std::string> env = Environment();
    const std::string trace = run.Path("window.csv"), journal = run.Path("window.journal");
    // Pages of the menus, of the flight after the inputs, and late in it.
    const std::vector<long> pages = {20, 240, 330};
    std::vector<std::string> args = {"--data", VOLANTOR_DATA_DIR, "--trace", trace, "--record", journal};
    for (long p : pages)
        args.insert(args.end(), {"--screenshot", std::to_string(p) + ":window-" + std::to_string(p) + ".png"});
    ProgramProcess program(run.Dir(), args, env);
    ASSERT_TRUE(program.Started());
    const unsigned long window = xwin::FindWindow(x->Display(), "Volantor", 30);
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    auto Pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    auto WaitFor = [&](const std::function<bool()> &pred, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            if (pred())
                return true;
            Pause(20);
        } while (Clock::now() < deadline);
        return false;
    };
    Xdotool({"windowfocus", "--sync", id});
    // The menus: down and up again, then Return on "Fly".
    Pause(300);
    Xdotool({"key", "Down"});
    Pause(200);
    Xdotool({"key", "Up"});
    Pause(200);
    Xdotool({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return LastTracedPage(trace) > 0; }, 30)) << program.Err();
    // The flight: the mouse to the right and forward, the throttle key held, a camera key, keypad 8.
    for (int i = 0; i < 8; ++i) {
        Xdotool({"mousemove_relative", "--", "30", "-10"});
        Pause(25);
    }
    Xdotool({"keydown", "q"});
    Pause(400);
    Xdotool({"keyup", "q"});
    Xdotool({"key", "F8"});
    Xdotool({"keydown", "80"}); // keypad 8 by its X keycode
    Pause(150);
    Xdotool({"keyup", "80"});
    ASSERT_TRUE(WaitFor([&] { return LastTracedPage(trace) > pages.back() + 10; }, 30)) << program.Err();
    // Escape back to the menus, then Up to "Exit Simulator" and Return.
    Xdotool({"key", "Escape"});
    Pause(400);
    Xdotool({"key", "Up"});
    Pause(200);
    Xdotool({"key", "Return"});
    ASSERT_TRUE(program.Wait(20)) << program.Err();
    ASSERT_EQ(program.Status(), 0) << program.Err();

    const std::string recorded = run.ReadFile("window.csv");
    ASSERT_GT(recorded.size(), 10000u);
    const std::string text = run.ReadFile("window.journal");
    for (const char *line : {" key down DOWN\n", " key down Q\n", " key down F8\n", " key down KP8\n",
                             " key down ESC\n", " mouse counts "})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    std::vector<std::string> replayArgs = {"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", journal,
                                           "--trace", run.Path("replayed.csv")};
    for (long p : pages)
        replayArgs.insert(replayArgs.end(),
                          {"--screenshot", std::to_string(p) + ":replayed-" + std::to_string(p) + ".png"});
    ProgramResult r = run.Run(replayArgs, 60);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("See you soon at: "), std::string::npos) << r.out;
    EXPECT_EQ(run.ReadFile("replayed.csv"), recorded) << "the replay's trace differs from the window's";
    for (long p : pages) {
        SCOPED_TRACE(p);
        const std::string shot = run.ReadFile("window-" + std::to_string(p) + ".png");
        EXPECT_GT(shot.size(), 100u);
        EXPECT_EQ(run.ReadFile("replayed-" + std::to_string(p) + ".png"), shot);
    }

    // In the window: the viewer's keypad moves the camera, the flight stays the recorded one.
    const std::string watched = run.Path("watched.csv");
    ProgramProcess replay(run.Dir(), {"--data", VOLANTOR_DATA_DIR, "--replay", journal, "--trace", watched,
                                      "--screenshot", std::to_string(pages.back()) + ":watched.png"},
                          [&] {
                              std::vector<std::string> e = env;
                              e.push_back("VOLANTOR_EVENT_LOG=" + run.Path("events.log"));
                              return e;
                          }());
    ASSERT_TRUE(replay.Started());
    const unsigned long replayWindow = xwin::FindWindow(x->Display(), "Volantor", 30);
    ASSERT_NE(replayWindow, 0u) << replay.Err();
    Xdotool({"windowfocus", "--sync", std::to_string(replayWindow)});
    ASSERT_TRUE(WaitFor([&] { return LastTracedPage(watched) > 200; }, 30)) << replay.Err();
    Xdotool({"windowfocus", "--sync", std::to_string(replayWindow)}); // the window is mapped by now
    Xdotool({"keydown", "87"}); // keypad 1 (by its X keycode): the camera zooms
    Pause(500);
    Xdotool({"keyup", "87"});
    ASSERT_TRUE(replay.Wait(30)) << replay.Err();
    EXPECT_EQ(replay.Status(), 0) << replay.Err();
    EXPECT_EQ(run.ReadFile("watched.csv"), recorded) << "the viewer's camera keys changed the flight";
    EXPECT_TRUE(run.ReadFile("watched.png") != run.ReadFile("window-" + std::to_string(pages.back()) + ".png"))
        << "the viewer's camera keys did not move the camera" << run.ReadFile("events.log");
}

} // namespace
