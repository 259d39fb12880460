// The pilot's own devices, headless: the simulated eight-axis joystick mapped with --map-joystick
// and flown, unplugged and plugged back in flight, plugged in after a first start without one, the
// device list, and the mouse at its real size whatever its dpi.
#include "support/FlightTrace.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ProgramResult RunScript(const ProgramRun &run, const std::string &script, std::vector<std::string> extra,
                  const char *seconds)
{
    run.WriteFile("run.script", script);
    std::vector<std::string> args{"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "run.script",
                                  "--trace",    "trace.csv", "--seconds", seconds};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.Run(args);
}

// The mapping screen on the simulated device with its aileron on axis 3 reversed, elevator on 1,
// throttle on 5 and rudder on 0; then a flight with the right stick gives positive aileron.
TEST(JoystickDevicesTest, MappedAndReversedAileronFliesRightWithTheStickRight)
{
    ProgramRun run;
    ProgramResult m = RunScript(run,
                          "0.0 joystick connect\n"
                          "0.5 key tap 0x1c\n" // nothing moved yet: the question stays
                          "1.0 joystick raw-axis 3 -30000\n" // aileron right: axis 3 goes negative
                          "1.5 key tap 0x1c\n"
                          "2.0 joystick raw-axis 3 0\n"
                          "2.5 joystick raw-axis 1 -30000\n" // elevator forward
                          "3.0 key tap 0x1c\n"
                          "3.5 joystick raw-axis 1 0\n"
                          "3.6 joystick raw-axis 5 -32768\n" // the throttle from low ...
                          "3.8 joystick raw-axis 5 32767\n"  // ... to full: positive, so reversed
                          "4.0 key tap 0x1c\n"
                          "4.5 joystick raw-axis 0 30000\n" // rudder right
                          "5.0 key tap 0x1c\n"
                          "5.5 joystick raw-axis 0 0\n"
                          "6.0 key tap 0x1c\n"  // save
                          "7.0 key tap 0x1c\n"  // calibration: centred
                          "7.2 joystick raw-axis 3 -32768\n"
                          "7.4 joystick raw-axis 3 32767\n"
                          "7.6 joystick raw-axis 3 0\n"
                          "8.0 key tap 0x1c\n", // extremes
                          {"--map-joystick"}, "12");
    ASSERT_EQ(m.status, 0) << m.out << m.err;
    const std::string conf = run.ReadFile("config/volantor/joysticks.conf");
    EXPECT_NE(conf.find("00000000766f6c616e746f7273696d00 Ax=3r Ay=1 Bx=0 By=5r A1=0 A2=1 B1=2 B2=3"),
              std::string::npos)
        << conf << m.out;

    ProgramResult f = RunScript(run,
                          "0.0 joystick connect\n"
                          "0.0 joystick raw-axis 5 32767\n" // full throttle
                          "0.5 key tap 0x1c\n"
                          "2.0 joystick raw-axis 3 -32768\n" // stick right
                          "3.0 joystick raw-axis 3 32767\n"  // stick left
                          "4.0 key tap 1\n",
                          {"--controller", "joystick-4"}, "6");
    ASSERT_EQ(f.status, 0) << f.out << f.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    EXPECT_NEAR(trace.At(1.5).at("aileron"), 0.0, 0.05);
    EXPECT_GT(trace.At(2.5).at("aileron"), 0.9);
    EXPECT_LT(trace.At(3.5).at("aileron"), -0.9);
    EXPECT_NEAR(trace.At(1.5).at("thrust"), ThrustAt(trace.At(1.5), 1.0), 0.1 * ThrustMax());
}

// A preset instead of the sticks, and Escape, which leaves without saving.
TEST(JoystickDevicesTest, MappingPresetsAndEscape)
{
    struct Case {
        const char *what;
        const char *keys; // typed after the device is plugged in
        const char *saved; // the line's fields, empty: no file
    } cases[] = {
        {"AETR", "1.0 key tap 2\n", "Ax=0 Ay=1 Bx=3 By=2"},
        {"TAER", "1.0 key tap 3\n", "Ax=1 Ay=2 Bx=3 By=0"},
        {"mode 1", "1.0 key tap 4\n", "Ax=2 Ay=1 Bx=0 By=3"},
        {"mode 2", "1.0 key tap 5\n", "Ax=2 Ay=3 Bx=0 By=1"},
        {"every question skipped with Space", "1.0 key tap 0x39\n1.2 key tap 0x39\n1.4 key tap 0x39\n1.6 key tap 0x39\n",
         "Ax=0 Ay=1 Bx=2 By=3"},
        // full throttle is axis 6's low end here
        {"a throttle already at full, moved down and back", "0.0 joystick raw-axis 6 -32768\n"
         "0.5 key tap 0x39\n0.6 key tap 0x39\n0.8 key tap 0x1c\n" // the throttle question: nothing moved
         "0.9 joystick raw-axis 6 32767\n1.0 joystick raw-axis 6 -32768\n1.2 key tap 0x1c\n1.4 key tap 0x39\n",
         "Ax=0 Ay=1 Bx=2 By=6"},
        {"Escape at the first question", "1.0 key tap 1\n", ""},
        {"Escape instead of saving", "1.0 key tap 5\n1.5 key tap 1\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        ProgramResult r = RunScript(run,
                                    std::string("0.0 joystick connect\n") + c.keys +
                                        "2.0 key tap 0x1c\n3.0 key tap 0x1c\n4.0 key tap 0x1c\n",
                                    {"--map-joystick"}, "6");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string conf = run.ReadFile("config/volantor/joysticks.conf");
        if (*c.saved == 0)
            EXPECT_TRUE(conf.empty()) << conf;
        else
            EXPECT_NE(conf.find(std::string("00000000766f6c616e746f7273696d00 ") + c.saved + " A1=0"),
                      std::string::npos)
                << conf;
    }
}

// Unplugged in flight: the notice once, answered with Return; plugged back: the trace follows the
// stick again within a second, with no menu visit.
TEST(JoystickDevicesTest, JoystickPluggedBackInFlightIsFollowedAgain)
{
    ProgramRun run;
    ProgramResult r = RunScript(run,
                          "0.0 joystick connect\n"
                          "0.5 key tap 0x1c\n"
                          "1.5 joystick axis 0 384\n"
                          "2.0 joystick disconnect\n"
                          "2.5 joystick axis 0 0\n"
                          "3.0 key tap 0x1c\n" // answers "Joystick Not Detected"
                          "4.0 joystick connect\n"
                          "6.0 key tap 1\n",
                          {"--controller", "joystick-4"}, "8");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    EXPECT_GT(trace.At(1.9).at("aileron"), 0.9);
    EXPECT_GT(trace.At(3.5).at("aileron"), 0.9); // frozen while unplugged
    EXPECT_LT(trace.At(5.0).at("aileron"), -0.9); // followed again within a second of the plug
}

// A first start without any device calibrates on nothing (Return twice); a device plugged in
// later reads centred sticks as 0 and a throttle at mid travel as half thrust, uncalibrated.
TEST(JoystickDevicesTest, DevicePluggedInAfterAFirstStartWithoutOneReadsSensibly)
{
    ProgramRun run(false);
    ProgramResult r = RunScript(run,
                          "0.5 key tap 0x1c\n" // calibration: centre
                          "1.0 key tap 0x1c\n" // extremes
                          "2.0 key tap 0x1c\n" // "Joystick Not Detected"
                          "3.0 key tap 0x1c\n" // fly
                          "4.0 joystick connect\n"
                          "6.0 key tap 1\n",
                          {"--controller", "joystick-4"}, "8");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    TraceTable trace(run.ReadFile("trace.csv"));
    for (const char *column : {"aileron", "elevator", "rudder"})
        EXPECT_NEAR(trace.At(5.0).at(column), 0.0, 0.05) << column;
    EXPECT_NEAR(trace.At(5.0).at("thrust"), 0.5 * ThrustMax(), 0.05 * ThrustMax());
}

TEST(JoystickDevicesTest, DeviceListOnStandardOutput)
{
    ProgramRun run;
    ProgramResult r = RunScript(run, "0.5 joystick connect\n1.0 key tap 1\n", {"--diagnose", "joystick-devices"}, "3");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const size_t none = r.out.find("No joystick device attached");
    const size_t one = r.out.find("Joystick 0: Volantor simulated joystick, GUID 00000000766f6c616e746f7273696d00, "
                                  "8 axes, 8 buttons");
    ASSERT_NE(none, std::string::npos) << r.out;
    ASSERT_NE(one, std::string::npos) << r.out;
    EXPECT_LT(none, one); // listed again when the device came
}

// The same hand travel, 3/8 inch in small slow steps, gives the same stick at 800 and 1600 dpi.
TEST(JoystickDevicesTest, MouseDpiGivesTheSameStickForTheSameHandTravel)
{
    double aileron[2] = {0, 0};
    const int dpis[2] = {800, 1600};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(dpis[k]);
        std::string script = "0.5 key tap 0x1c\n";
        const int step = 3 * dpis[k] / 800; // 3 counts a reading at 800 dpi: a slow hand
        for (int i = 0; i < 100; ++i)
            script += std::to_string(2.0 + 0.02 * i) + " mouse counts " + std::to_string(step) + " 0\n";
        script += "5.0 key tap 1\n";
        ProgramRun run;
        ProgramResult r = RunScript(run, script, {"--mouse-dpi", std::to_string(dpis[k])}, "6");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        aileron[k] = TraceTable(run.ReadFile("trace.csv")).At(4.5).at("aileron");
    }
    // 300 counts at 800 dpi are 75 mickeys of the 299 from centre to full (the 601-count field of
    // the menus' mouse speed 2, given to the mouse as the flight starts).
    EXPECT_NEAR(aileron[0], 75.0 / 299.0, 1e-4);
    EXPECT_EQ(aileron[0], aileron[1]);
}

} // namespace
