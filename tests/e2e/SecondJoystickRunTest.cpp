// A buddy box on two joysticks through the real program, headless, both joysticks scripted
// ("joystick" and "joystick2"): the instructor's second joystick beyond a tenth takes over within a
// frame and centred for 1 s hands back (the trace's pilot column), the journal replays it even
// where the second joystick's calibration file is gone; the second joystick keeps a calibration
// of its own, by device, beside an untouched joystick.cal; --buddy refuses what names no two devices.
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const kData = VOLANTOR_DATA_DIR;
// The scripted second joystick's calibration file (its GUID keys it).
const std::string kSecondCal = "config/volantor/joystick-00000000766f6c616e746f7273696d02.cal";

// A calibration record: every axis min..max (max with no headroom), centred between.
std::string Calibration(uint16_t min, uint16_t max)
{
    const uint16_t fields[4] = {min, max, static_cast<uint16_t>((min + max) / 2), static_cast<uint16_t>(max - min)};
    std::string bytes;
    for (int axis = 0; axis < 4; ++axis)
        for (uint16_t f : fields) {
            bytes += static_cast<char>(f & 0xFF);
            bytes += static_cast<char>(f >> 8);
        }
    return bytes;
}

// Who flies from when: the trace's pilot column where it changes.
std::vector<std::pair<double, int>> PilotChanges(const TraceTable &t)
{
    std::vector<std::pair<double, int>> changes;
    for (const auto &row : t.rows)
        if (changes.empty() || changes.back().second != row.at("pilot"))
            changes.emplace_back(row.at("time"), static_cast<int>(row.at("pilot")));
    return changes;
}

constexpr double kFrame = 1.0 / 60;

TEST(SecondJoystickRunTest, TheInstructorsSecondJoystickTakesOverAndHandsBackAndTheJournalReplaysIt)
{
    ProgramRun run;
    // The second joystick's own limits: 48-336 is its whole travel (joystick.cal's would read 336 as 0.75).
    run.WriteFile(kSecondCal, Calibration(48, 336));
    // The student's stick (the first joystick) rolls a little; the instructor's moves under a tenth
    // (no take-over), then full right, then centred; later his second button is held half a second.
    run.WriteFile("two.script", "0.0 joystick connect\n0.0 joystick2 connect\n0.3 key tap ENTER\n"
                                "1.0 key down F8\n1.1 key up F8\n1.5 joystick axis 0 230\n"
                                "3.0 joystick2 axis 0 203\n3.5 joystick2 axis 0 336\n4.0 joystick2 axis 0 192\n"
                                "6.0 joystick2 button 1 down\n6.5 joystick2 button 1 up\n9.0 key tap ESC\n" +
                                    ExitSimulatorAt(9.5));
    ProgramResult r = run.Run({"--headless", "--data", kData, "--buddy", "joystick:1,joystick:0", "--script",
                               run.Path("two.script"), "--record", run.Path("two.journal"), "--trace",
                               run.Path("two.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const TraceTable t(run.ReadFile("two.csv"));
    const auto changes = PilotChanges(t);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].second, 1);
    EXPECT_EQ(changes[1].second, 2);
    EXPECT_NEAR(changes[1].first, 3.5, 1.5 * kFrame) << "in the frame of the instructor's move past a tenth";
    EXPECT_EQ(changes[2].second, 1);
    EXPECT_NEAR(changes[2].first, 5.0, 6 * kFrame) << "1 s after centring (and five frames' averaging)";
    EXPECT_EQ(changes[3].second, 2);
    EXPECT_NEAR(changes[3].first, 6.0, 1.5 * kFrame) << "his button held";
    EXPECT_NEAR(changes[4].first, 7.5, 1.5 * kFrame);
    // Each pilot's own stick flies the model: the student's roll, then the instructor's full travel
    // read through the second joystick's own calibration.
    const double fStudent = t.At(3.3).at("aileron");
    EXPECT_GT(fStudent, 0.1);
    EXPECT_LT(fStudent, 0.5);
    EXPECT_NEAR(t.At(3.8).at("aileron"), 1.0, 0.02);
    EXPECT_NEAR(t.At(5.5).at("aileron"), fStudent, 0.01) << "the student's stick again";
    for (const auto &row : t.rows)
        EXPECT_EQ(row.at("controller"), 6) << row.at("time"); // both on JOYSTICK 4 AXIS

    // The journal carries the second joystick's events and its calibration: it replays alike where
    // that file is no more.
    const std::string journal = run.ReadFile("two.journal");
    EXPECT_NE(journal.find(" joystick2 axis 0 336\n"), std::string::npos);
    EXPECT_NE(journal.find("\ndevice-calibration 00000000766f6c616e746f7273696d02 "), std::string::npos);
    std::filesystem::remove(run.Path(kSecondCal));
    r = run.Run({"--headless", "--data", kData, "--replay", run.Path("two.journal"), "--trace",
                 run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), run.ReadFile("two.csv"));
    EXPECT_FALSE(std::filesystem::exists(run.Path(kSecondCal))) << "a replay writes no calibration";
}

// The first flight with a second joystick asks for its calibration (the screen says "Second
// Joystick"); it is kept by device, joystick.cal is left as it was, and the next flight flies with it.
TEST(SecondJoystickRunTest, TheSecondJoystickKeepsACalibrationOfItsOwn)
{
    ProgramRun run;
    const std::string firstCal = run.ReadFile("config/volantor/joystick.cal");
    // Centred, then its axes to 100 and 284, held a while each, then centred again.
    std::string s = "0.0 joystick connect\n0.0 joystick2 connect\n0.3 key tap ENTER\n1.2 key tap ENTER\n";
    for (const char *when : {"1.5", "1.9", "2.3"})
        for (int axis = 0; axis < 4; ++axis)
            s += std::string(when) + " joystick2 axis " + std::to_string(axis) + " " +
                 (when[2] == '5' ? "100" : when[2] == '9' ? "284" : "192") + "\n";
    s += "2.7 key tap ENTER\n3.0 key tap ESC\n" + ExitSimulatorAt(3.5);
    run.WriteFile("calibrate.script", s);
    ProgramResult r = run.Run({"--headless", "--data", kData, "--buddy", "joystick:1,joystick:0", "--script",
                               run.Path("calibrate.script"), "--screenshot", "20:calibrating.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each axis's limits: 100 to 284, the maximum with a tenth of the range's headroom.
    const std::string kept = run.ReadFile(kSecondCal);
    ASSERT_EQ(kept.size(), 32u);
    for (int axis = 0; axis < 3; ++axis) {
        auto field = [&](int i) {
            return static_cast<uint8_t>(kept[8 * axis + 2 * i]) | static_cast<uint8_t>(kept[8 * axis + 2 * i + 1]) << 8;
        };
        EXPECT_EQ(field(0), 100) << axis;
        EXPECT_EQ(field(1), 284 + 184 / 10) << axis;
        EXPECT_EQ(field(3), 184) << axis;
    }
    EXPECT_EQ(run.ReadFile("config/volantor/joystick.cal"), firstCal);

    // The next start flies at once (no calibration asked for): 284 is the instructor's full right.
    run.WriteFile("fly.script", "0.0 joystick connect\n0.0 joystick2 connect\n0.3 key tap ENTER\n"
                                "1.0 key down F8\n1.1 key up F8\n2.0 joystick2 axis 0 284\n3.0 key tap ESC\n" +
                                    ExitSimulatorAt(3.5));
    r = run.Run({"--headless", "--data", kData, "--buddy", "joystick:Simulated Joystick 2,joystick:0", "--script",
                 run.Path("fly.script"), "--trace", run.Path("fly.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const TraceTable t(run.ReadFile("fly.csv"));
    EXPECT_EQ(t.At(1.5).at("pilot"), 1);
    EXPECT_EQ(t.At(2.5).at("pilot"), 2);
    EXPECT_NEAR(t.At(2.5).at("aileron"), 1.0, 0.02);
}

// --buddy names two devices: refused values end the program with status 2 and say why.
TEST(SecondJoystickRunTest, BuddyRefusesWhatNamesNoTwoDevices)
{
    const std::string kLong(65, 'x');
    const std::vector<std::string> kRefused = {
        "joystick:1",          "joystick:,mouse",       "joystick:1,joystick:1", "joystick-4,joystick-2",
        "joystick:16,mouse",   "joystick:123,mouse",    "joystick:a#b,mouse",    "joystick: pad,mouse",
        "joystick:pad ,mouse", "joystick:1,joystick:2,mouse", "joystick:" + kLong + ",mouse", "keyboard,mouse"};
    for (const std::string &value : kRefused) {
        ProgramRun run;
        const ProgramResult r = run.Run({"--headless", "--data", kData, "--buddy", value});
        EXPECT_EQ(r.status, 2) << value;
        EXPECT_NE(r.err.find("--buddy wants"), std::string::npos) << value << ": " << r.err;
    }
    // What it takes: a device's number 0-15 or up to 64 characters of its name, beside another device.
    ProgramRun run;
    run.WriteFile("quit.script", "0.1 quit\n");
    const std::vector<std::string> kTaken = {"joystick:15,joystick:0", "joystick:Gamepad (USB),mouse", "rc,joystick:0",
                                             "joystick:" + std::string(64, 'x') + ",joystick-4"};
    for (const std::string &value : kTaken) {
        const ProgramResult r =
            run.Run({"--headless", "--data", kData, "--buddy", value, "--script", run.Path("quit.script")});
        EXPECT_EQ(r.status, 0) << value << ": " << r.err;
    }
}

} // namespace
