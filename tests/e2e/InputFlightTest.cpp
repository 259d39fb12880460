// Flying with the input devices, headless: the keyboard throttle, the mouse stick and the C key,
// a take-off under scripted throttle and stick, the lost-joystick notice, and a scripted joystick
// for each joystick controller chosen with --controller. The trace shows what the aircraft read.
#include "support/MenuKeys.h"
#include "support/FlightTrace.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TextFind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Full throttle from 1 s and a little up elevator from 6 s: the trainer rolls along the runway
// before leaving it, and then climbs.
void ExpectTakeOffAndClimb(const TraceTable &trace)
{
    EXPECT_LT(trace.At(1.0).at("py"), 0.5);
    const double h10 = trace.At(15.0).at("py"), h20 = trace.At(20.0).at("py"), h24 = trace.At(24.0).at("py");
    EXPECT_GT(h20, 10.0);
    EXPECT_GT(h20, h10);
    EXPECT_GT(h24, h20);
    EXPECT_GT(trace.At(20.0).at("airspeed"), 5.0);
}

// The light cyan letters of a notice across the middle of a screenshot (-1 if it is missing).
int NoticeLetters(const ProgramRun &run, const std::string &file)
{
    PngImage notice;
    if (!notice.Load(run.Path(file)))
        return -1;
    int nLetters = 0;
    for (int y = 160; y < 240; ++y)
        for (int x = 200; x < 440; ++x)
            nLetters += notice.At(x, y) == 0x55FFFF ? 1 : 0;
    return nLetters;
}

ProgramResult Fly(const ProgramRun &run, const std::string &script, const std::vector<std::string> &extra = {},
                  const char *seconds = "30")
{
    run.WriteFile("fly.script", script);
    std::vector<std::string> args{"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script",
                                  "--trace",    "trace.csv", "--seconds", seconds};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.Run(args);
}

TEST(InputFlightTest, HoldingQForHalfASecondGivesHalfThrust)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "0.5 key tap 1\n"   // Escape in the top menu: fly
                               "3.0 key down 16\n"  // Q once the frame step has settled
                               "3.5 key up 16\n"
                               "5.0 key tap 1\n" +
                                   ExitSimulatorAt(5.5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    ASSERT_GT(trace.rows.size(), 100u);
    // The steps of the frames with Q held add up to about half a second.
    double held = 0;
    for (const auto &row : trace.rows)
        if (row.at("time") > 3.0 && row.at("time") <= 3.5 + 1e-6)
            held += row.at("dt");
    EXPECT_NEAR(held, 0.5, 0.02);
    const double fThrustMax = ThrustMax();
    ASSERT_GT(fThrustMax, 0);
    EXPECT_EQ(trace.At(2.9).at("thrust"), 0.0);
    for (double t : {4.0, 4.9})
        EXPECT_NEAR(trace.At(t).at("thrust"), ThrustAt(trace.At(t), 0.5), 0.03 * 0.5 * fThrustMax) << t;
}

TEST(InputFlightTest, MouseMovesTheAileronsAndCMovesItToTheRudder)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "0.5 key tap 1\n"
                               "2.0 mouse move 1000 0\n"
                               "3.0 key tap 46\n" // C
                               "4.0 key tap 1\n" +
                                   ExitSimulatorAt(4.5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    const auto &before = trace.At(1.9);
    EXPECT_EQ(before.at("aileron"), 0.0);
    EXPECT_EQ(before.at("controller"), 0);
    const auto &moved = trace.At(2.5);
    // The flight starts with the menu's mouse speed 2, a field of 601 counts: the stick held at
    // the last count inside it reads a little over full right.
    const double fFullRight = 599.0f / 299.0f - 1.0f;
    EXPECT_NEAR(moved.at("aileron"), fFullRight, 1e-5);
    EXPECT_GT(moved.at("aileron"), 1.0);
    EXPECT_EQ(moved.at("rudder"), 0.0);
    const auto &switched = trace.At(3.5);
    EXPECT_EQ(switched.at("controller"), 1);
    EXPECT_EQ(switched.at("aileron"), 0.0);
    EXPECT_NEAR(switched.at("rudder"), fFullRight, 1e-5);
}

TEST(InputFlightTest, TrainerTakesOffUnderScriptedThrottleAndStickAndClimbs)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "0.5 key tap 1\n"
                               "1.0 key down 16\n"      // Q held: full throttle after a second
                               "6.0 mouse move 0 25\n"  // a little up elevator (the mouse pulled back)
                               "25.0 key tap 1\n" +
                                   ExitSimulatorAt(25.5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    EXPECT_NEAR(trace.At(3.0).at("thrust"), ThrustAt(trace.At(3.0), 1.0), 0.01 * ThrustMax());
    EXPECT_LT(trace.At(6.5).at("elevator"), 0.0);
    ExpectTakeOffAndClimb(trace);
}

TEST(InputFlightTest, JoystickControllerWithoutAJoystickReportsItOnceAndWaitsForReturn)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "1.0 key tap 0x1c\n" // answers the notice
                               "2.0 key tap 0x1c\n" // Return on "Fly"
                               "4.0 key tap 1\n" +
                                   ExitSimulatorAt(4.5),
                          {"--controller", "joystick-2", "--screenshot", "1:notice.png"}, "6");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_GT(NoticeLetters(run, "notice.png"), 100);
    TraceTable trace(run.ReadFile("trace.csv"));
    ASSERT_GT(trace.rows.size(), 60u);
    // The first Return went to the notice, so the flight began only with the second one; during
    // the flight the lost joystick is not polled again, so no frame waits.
    EXPECT_GT(trace.rows.front().at("time"), 2.0);
    for (size_t i = 1; i < trace.rows.size(); ++i)
        ASSERT_LT(trace.rows[i].at("time") - trace.rows[i - 1].at("time"), 0.2) << "a frame waited";
    EXPECT_GT(trace.rows.back().at("time"), 3.9);
    EXPECT_EQ(trace.rows.back().at("controller"), 2);
    EXPECT_EQ(trace.rows.back().at("aileron"), 0.0);
}

TEST(InputFlightTest, ScriptedJoystickFliesEachJoystickController)
{
    struct Case {
        const char *controller;
        int type;
        double aileron, rudder, elevator;
        bool bThrottle; // the thrust comes from stick B's y axis (full at count 0)
    } cases[] = {
        {"joystick-2", 2, 1.0, 0.0, 0.5, false},
        {"joystick-2-rudder", 3, 0.0, 1.0, 0.5, false},
        {"joystick-3", 4, 1.0, 0.0, 0.5, true},
        {"joystick-3-rudder", 5, 0.0, 1.0, 0.5, true},
        {"joystick-4", 6, 1.0, -1.0, 0.5, true},
    };
    const double fThrustMax = ThrustMax();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.controller);
        ProgramRun run;
        // Stick A full right and half forward (Ay reads inverted), stick B full left with the
        // throttle lever at the short end.
        ProgramResult r = Fly(run, "0.0 joystick connect\n"
                                   "0.0 joystick axis 0 384\n"
                                   "0.0 joystick axis 1 96\n"
                                   "0.0 joystick axis 2 0\n"
                                   "0.0 joystick axis 3 0\n"
                                   "0.5 key tap 1\n"
                                   "3.0 key tap 1\n" +
                                       ExitSimulatorAt(3.5),
                              {"--controller", c.controller});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        TraceTable trace(run.ReadFile("trace.csv"));
        ASSERT_GT(trace.rows.size(), 60u);
        const auto &row = trace.At(2.5);
        EXPECT_EQ(row.at("controller"), c.type);
        EXPECT_NEAR(row.at("aileron"), c.aileron, 1e-5);
        EXPECT_NEAR(row.at("rudder"), c.rudder, 1e-5);
        EXPECT_NEAR(row.at("elevator"), c.elevator, 1e-5);
        EXPECT_NEAR(row.at("thrust"), c.bThrottle ? fThrustMax : 0.0, 1e-4);
    }
}

// The transmitter's raw units for the scripts below, with the interface's fixed limits: a stick
// channel centred at 236 (channel 2 at 240) reads (raw - centre) x 2/202 (2/198), reversed on
// channels 1 and 4; the throttle, channel 3, reads 0 at 325 and 1 at 142.
TEST(InputFlightTest, SimulatedTransmitterFliesTheTrainerUnpluggedItKeepsTheLastValues)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "0.5 key tap 0x1c\n"
                               "1.0 transmitter channel 3 142\n" // full throttle
                               "2.0 transmitter channel 1 300\n"
                               "2.0 transmitter channel 2 200\n"
                               "2.0 transmitter channel 4 180\n"
                               "3.0 transmitter unplug\n"
                               "3.0 transmitter channel 1 150\n"
                               "4.0 transmitter plug\n"
                               "5.0 key tap 46\n" // C: the rudder-only variant
                               "6.0 key tap 1\n",
                          {"--transmitter", "sim", "--controller", "rc"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("Not Detected"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("beep"), std::string::npos) << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    const double fThrustMax = ThrustMax();
    struct Expect {
        double t;
        int controller;
        double throttle, aileron, rudder, elevator;
    } expects[] = {
        {0.9, 7, 0.0, 0.0, 0.0, 0.0},
        {1.5, 7, 1.0, 0.0, 0.0, 0.0},
        {2.5, 7, 1.0, (300 - 236) * -2.0 / 202, (180 - 236) * -2.0 / 202, (200 - 240) * 2.0 / 198},
        {3.9, 7, 1.0, (300 - 236) * -2.0 / 202, (180 - 236) * -2.0 / 202, (200 - 240) * 2.0 / 198},
        {4.5, 7, 1.0, (150 - 236) * -2.0 / 202, (180 - 236) * -2.0 / 202, (200 - 240) * 2.0 / 198},
        {5.5, 8, 1.0, 0.0, (150 - 236) * -2.0 / 202, (200 - 240) * 2.0 / 198},
    };
    for (const Expect &e : expects) {
        const auto &row = trace.At(e.t);
        EXPECT_EQ(row.at("controller"), e.controller) << e.t;
        EXPECT_NEAR(row.at("thrust"), ThrustAt(row, e.throttle), 0.01 * fThrustMax) << e.t;
        EXPECT_NEAR(row.at("aileron"), e.aileron, 1e-5) << e.t;
        EXPECT_NEAR(row.at("rudder"), e.rudder, 1e-5) << e.t;
        EXPECT_NEAR(row.at("elevator"), e.elevator, 1e-5) << e.t;
    }
}

TEST(InputFlightTest, SimulatedTransmitterTakesTheTrainerOff)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "0.5 key tap 0x1c\n"
                               "1.0 transmitter channel 3 142\n" // full throttle
                               "6.0 transmitter channel 2 230\n" // a little up elevator
                               "25.0 key tap 1\n",
                          {"--transmitter", "sim", "--controller", "rc"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    EXPECT_LT(trace.At(6.5).at("elevator"), 0.0);
    ExpectTakeOffAndClimb(trace);
}

TEST(InputFlightTest, TransmitterControllerWithoutAnInterfaceReportsItOnce)
{
    ProgramRun run;
    ProgramResult r = Fly(run, "1.0 key tap 0x1c\n" // answers the notice
                               "2.0 key tap 0x1c\n" // fly
                               "4.0 key tap 1\n",
                          {"--controller", "rc-rudder", "--screenshot", "1:notice.png", "--screenshot",
                           "100:flight.png"},
                          "6");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // No port here: it reads as an empty port, the frame fails its checksum with a beep, and the
    // first page shown is the notice; once answered, the transmitter is not read again.
    EXPECT_EQ(Count(r.err, "beep 1000 Hz for 50 ms"), 1) << r.err;
    EXPECT_GT(NoticeLetters(run, "notice.png"), 100);
    EXPECT_LT(NoticeLetters(run, "flight.png"), 20);
    TraceTable trace(run.ReadFile("trace.csv"));
    ASSERT_GT(trace.rows.size(), 60u);
    EXPECT_EQ(trace.rows.back().at("controller"), 8);
    EXPECT_EQ(trace.rows.back().at("rudder"), 0.0);
    EXPECT_EQ(trace.rows.back().at("thrust"), 0.0);
}

} // namespace
