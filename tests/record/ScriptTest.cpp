/*
 * Checks input scripts from the text to the devices. A line becomes zero or more timed events, a
 * whole text becomes one list ordered by time, and a file that cannot be used ends the program
 * with a message. The last tests hand such a list to a player, which pushes the events due at a
 * given time into an event queue; the queue's Pump then applies them to the device readings and
 * the key handler. Parsing must therefore come first, and pushing before pumping.
 */
#include "platform/DeviceReadings.h"
#include "platform/Exit.h"
#include "platform/KeyDelivery.h"
#include "record/Script.h"
#include "record/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using plat::ScriptEvent;

// Each line is parsed alone and its events are compared field by field. A blank or comment line is
// valid and gives no event, while a tap gives two: the press at the stated time and the release
// 100000 us later.
TEST(ScriptTest, ValidLines)
{
    // The widths of a ppm frame are not compared here, just their number: four values give 4 and
    // nine give 9. DIGIT7 and 7 differ on purpose, since the name stands for code 0x08 and the
    // bare number for code 7.
    struct Case {
        const char *line;
        std::vector<ScriptEvent> events; // micros, kind, a, b, down
    } cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"1.5 key down 30", {{1500000, ScriptEvent::KEY_DOWN, 30, 0, false}}},
        {"0 key up 0x1e", {{0, ScriptEvent::KEY_UP, 30, 0, false}}},
        {"2 key tap 0xC8  # cursor up",
         {{2000000, ScriptEvent::KEY_DOWN, 0xC8, 0, false}, {2100000, ScriptEvent::KEY_UP, 0xC8, 0, false}}},
        // Keys by their names in the key table, without regard to case; a bare number is a code.
        {"1 key down F8", {{1000000, ScriptEvent::KEY_DOWN, 0x42, 0, false}}},
        {"1 key down kp8", {{1000000, ScriptEvent::KEY_DOWN, 0x48, 0, false}}},
        {"1 key up UP", {{1000000, ScriptEvent::KEY_UP, 0xC8, 0, false}}},
        {"1 key up DIGIT7", {{1000000, ScriptEvent::KEY_UP, 0x08, 0, false}}},
        {"1 key up 7", {{1000000, ScriptEvent::KEY_UP, 7, 0, false}}},
        {"1 focus out", {{1000000, ScriptEvent::FOCUS, 0, 0, false}}},
        {"1 joystick device axis 15 -5", {{1000000, ScriptEvent::DEV_AXIS, 15, -5, false}}},
        {"1 joystick device button 31 down", {{1000000, ScriptEvent::DEV_BUTTON, 31, 0, true}}},
        {"1 joystick device detach", {{1000000, ScriptEvent::DEV_DETACH, 0, 0, false}}},
        {".25 mouse move -12 7", {{250000, ScriptEvent::MOUSE_MOVE, -12, 7, false}}},
        {"1 mouse button left down", {{1000000, ScriptEvent::MOUSE_BUTTON, 0, 0, true}}},
        {"1 mouse button middle up", {{1000000, ScriptEvent::MOUSE_BUTTON, 1, 0, false}}},
        {"1 mouse button right down", {{1000000, ScriptEvent::MOUSE_BUTTON, 2, 0, true}}},
        {"3 joystick connect", {{3000000, ScriptEvent::JOY_CONNECT, 0, 0, false}}},
        {"3 joystick disconnect", {{3000000, ScriptEvent::JOY_DISCONNECT, 0, 0, false}}},
        {"3 joystick axis 3 384", {{3000000, ScriptEvent::JOY_AXIS, 3, 384, false}}},
        {"3 joystick raw-axis 7 -32768", {{3000000, ScriptEvent::JOY_RAW_AXIS, 7, -32768, false}}},
        {".5 mouse counts 1600 -3", {{500000, ScriptEvent::MOUSE_COUNTS, 1600, -3, false}}},
        {"3 joystick button 2 down", {{3000000, ScriptEvent::JOY_BUTTON, 2, 0, true}}},
        {"4 transmitter channel 9 1500", {{4000000, ScriptEvent::TX_CHANNEL, 9, 1500, false}}},
        {"4 transmitter unplug", {{4000000, ScriptEvent::TX_UNPLUG, 0, 0, false}}},
        {"4 transmitter plug", {{4000000, ScriptEvent::TX_PLUG, 0, 0, false}}},
        {"5 ppm frame 1500 1497 1102 2500", {{5000000, ScriptEvent::PPM_FRAME, 4, 0, false}}},
        {"5 ppm frame 500 600 700 800 900 1000 1100 1200 1300", {{5000000, ScriptEvent::PPM_FRAME, 9, 0, false}}},
        {"5 ppm lost", {{5000000, ScriptEvent::PPM_LOST, 0, 0, false}}},
        {"10\tquit", {{10000000, ScriptEvent::QUIT, 0, 0, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptEvent> events;
        std::string why;
        ASSERT_TRUE(plat::Script::ParseLine(c.line, events, why)) << why;
        // Must stop the case on a mismatch, because the loop below indexes both lists by the size
        // of one.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].micros, c.events[i].micros);
            EXPECT_EQ(events[i].kind, c.events[i].kind);
            EXPECT_EQ(events[i].a, c.events[i].a);
            EXPECT_EQ(events[i].b, c.events[i].b);
            EXPECT_EQ(events[i].down, c.events[i].down);
        }
    }
}

// The cases sit mostly just outside a limit: key code 256, joystick axis value 385, raw axis value
// 32768, channel 10, pulse width 2501. Others have a word too few or too many, or a number with
// something else in it, such as 3O with a letter O.
TEST(ScriptTest, MalformedLines)
{
    struct Case {
        const char *line;
        const char *reason; // a part of the message
    } cases[] = {
        {"key down 30", "is not a number of seconds"},
        {"-1 quit", "is not a number of seconds"},
        {"1.5s quit", "is not a number of seconds"},
        {"nan quit", "is not a number of seconds"},
        {"2", "an event is missing"},
        {"2 quit now", "expected \"<seconds> quit\""},
        {"2 key press 30", "is not down, up or tap"},
        {"2 key down", "expected \"<seconds> key down|up|tap <code>\""},
        {"2 key down 256", "is not a key-state index"},
        {"2 key down 0", "is not a key-state index"},
        {"2 key down 0x", "is not a key-state index"},
        {"2 key down 3O", "is not a key-state index"},
        {"2 mouse move 1", "expected \"<seconds> mouse move <dx> <dy>\""},
        {"2 mouse move 1 x", "is not two whole numbers"},
        {"2 mouse button back down", "is not left, middle or right"},
        {"2 mouse button left pressed", "is not down or up"},
        {"2 mouse wheel 1", "expected"},
        {"2 joystick axis 4 100", "is not 0-3"},
        {"2 joystick raw-axis 8 0", "the device axis \"8\" is not 0-7"},
        {"2 joystick raw-axis 0 32768", "is not -32768..32767"},
        {"2 joystick raw-axis 0", "expected \"<seconds> joystick raw-axis <0-7> <-32768..32767>\""},
        {"2 mouse counts 1", "expected \"<seconds> mouse counts <dx> <dy>\""},
        {"2 mouse counts 1 1.5", "is not two whole numbers of counts"},
        {"2 joystick axis 0 385", "is not 0-384"},
        {"2 joystick button 4 down", "is not 0-3"},
        {"2 joystick connect 1", "expected \"<seconds> joystick connect|disconnect\""},
        {"2 joystick hat 1", "expected"},
        {"2 transmitter channel 0 1000", "is not 1-9"},
        {"2 transmitter channel 10 1000", "is not 1-9"},
        {"2 transmitter channel 1 -5", "is not 0-65535"},
        {"2 transmitter off", "expected"},
        {"2 keyboard down 30", "unknown event \"keyboard\""},
        {"2 key down F13", "nor a key's name"},
        {"2 joystick device attach 8 8 nothex Pad", "expected"},
        {"2 joystick device axis 16 0", "expected"},
        {"2 focus sideways", "is not in or out"},
        {"2 ppm frame 1500 1500 1500", "expected \"<seconds> ppm frame <4-9 pulse widths in us>\""},
        {"2 ppm frame 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500", "expected"},
        {"2 ppm frame 1500 1500 1500 2501", "the pulse width \"2501\" is not 500-2500 us"},
        {"2 ppm frame 1500 1500 x 1500", "the pulse width \"x\""},
        {"2 ppm lost now", "expected"},
        {"2 ppm", "expected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptEvent> events;
        std::string why;
        EXPECT_FALSE(plat::Script::ParseLine(c.line, events, why));
        // Looks for a part of the message, so its wording around that part may change without
        // breaking the test.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// A text may list its events out of order and use either line ending. When a line is bad, its
// number is reported.
TEST(ScriptTest, ParseSortsByTimeAndNamesTheBadLine)
{
    std::vector<ScriptEvent> events;
    int bad = 0;
    std::string why;
    // The tap at 1 s spans 1.0 to 1.1 s and the press of 30 at 1.05 s falls between its two
    // halves. The sorted order is therefore press 16, press 30, release 16, quit, although quit is
    // written first.
    ASSERT_TRUE(plat::Script::Parse("2 quit\r\n1 key tap 16\r\n# note\r\n1.05 key down 30\n", events, bad, why));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, ScriptEvent::KEY_DOWN);
    EXPECT_EQ(events[0].a, 16);
    EXPECT_EQ(events[1].a, 30);
    EXPECT_EQ(events[2].kind, ScriptEvent::KEY_UP);
    EXPECT_EQ(events[2].micros, 1100000u);
    EXPECT_EQ(events[3].kind, ScriptEvent::QUIT);

    events.clear();
    EXPECT_FALSE(plat::Script::Parse("1 quit\n\n# c\n3 key hold 2\n", events, bad, why));
    // Blank and comment lines count as well, so the number is the one an editor shows.
    EXPECT_EQ(bad, 4);
}

TEST(ScriptTest, LoadEndsTheProgramOnABadFile)
{
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side from writing to the same file.
    fs::path path = fs::temp_directory_path() / ("volantor-script-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, destroyed at the end of this statement, so the text is written
    // and the file closed before Load opens it.
    std::ofstream(path) << "0.5 key down 30\n1 mouse jump 3\n";
    testing::internal::CaptureStderr();
    try {
        plat::Script::Load(path.string());
        // Load must leave by the exception; coming back normally would otherwise pass unnoticed.
        ADD_FAILURE() << "no exit";
    } catch (const plat::ProgramExit &e) {
        // A bad script ends with failure status 1 and is not marked as a quit.
        EXPECT_EQ(e.status, 1);
        EXPECT_FALSE(e.quit);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path.string() + ":2: "), std::string::npos) << err;

    // With the file gone, the same path now serves for the case of a script that cannot be read.
    fs::remove(path);
    // Fetching the captured text ended the first capture, so the second Load needs its own.
    testing::internal::CaptureStderr();
    EXPECT_THROW(plat::Script::Load(path.string()), plat::ProgramExit);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read the script"), std::string::npos) << err;
}

// Motion adds up until the next reading: a script with thousands of the largest moves at one
// time holds the counts at the ends of int instead of overflowing them.
TEST(ScriptTest, PlayedMotionCountsStopAtTheEndsOfInt)
{
    std::string text;
    // 2200 moves of 1000000 make 2.2e9, beyond INT_MAX at 2147483647, and the same the other way
    // for dy.
    for (int i = 0; i < 2200; ++i)
        text += "0 mouse move 1000000 -1000000\n";
    std::vector<ScriptEvent> events;
    int bad = 0;
    std::string why;
    ASSERT_TRUE(plat::Script::Parse(text, events, bad, why)) << why;
    plat::ScriptPlayer player(std::move(events));
    plat::EventQueue queue;
    // All the moves are due at time 0, so they reach the queue together and are added up in a
    // single pump.
    player.PushDue(0, queue);
    queue.Pump(0);
    EXPECT_TRUE(player.Finished());
    const plat::MouseReading &mouse = queue.Devices().mouse;
    EXPECT_EQ(mouse.dx, INT_MAX);
    EXPECT_EQ(mouse.dy, INT_MIN);
    // The pointer position stops at its own ends, 639 to the right and 0 at the top, apart from
    // the counts.
    EXPECT_EQ(mouse.x, 639);
    EXPECT_EQ(mouse.y, 0);
}

// A key pressed and released at one time is still seen down for a pump, as a tap in the window.
TEST(ScriptTest, AKeyReleasedWithItsPressStaysDownUntilTheNextPump)
{
    std::vector<ScriptEvent> events;
    int bad = 0;
    std::string why;
    ASSERT_TRUE(plat::Script::Parse("0.5 key down 0x44\n0.5 key up 0x44\n", events, bad, why)) << why;
    plat::ScriptPlayer player(std::move(events));
    // Static so that the handler, a lambda without captures, can reach it; cleared because a
    // static keeps its content if the test is repeated in one process.
    static std::vector<int> bytes;
    bytes.clear();
    // Kept to be put back below, so that later tests do not deliver their keys to this test's
    // handler.
    const plat::KeyHandlerFn handler = plat::GetKeyHandler();
    plat::SetKeyHandler([](unsigned char byte) { bytes.push_back(byte); });
    plat::EventQueue queue;
    std::vector<std::vector<int>> pumps;
    // One pump before the events are due, one exactly at their time, one a microsecond later and
    // one with nothing left to do.
    for (uint64_t now : {400000u, 500000u, 500001u, 600000u}) {
        bytes.clear();
        player.PushDue(now, queue);
        queue.Pump(now);
        pumps.push_back(bytes);
    }
    plat::SetKeyHandler(handler);
    // The press comes at 500000 and the release, due at the same time, at the following pump as
    // 0x44 | 0x80 = 0xC4. Without that delay, code that looks at the key state once per pump would
    // miss the key.
    EXPECT_EQ(pumps, (std::vector<std::vector<int>>{{}, {0x44}, {0xC4}, {}}));
    EXPECT_TRUE(player.Finished());
}

} // namespace
