// A run that steps its flight without drawing (--no-render): the same trace, byte for byte, as
// the drawn run of the same script, and no screenshot to be had from it.
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NoRenderRunTest, TheUndrawnRunFliesTheDrawnRunsTrace)
{
    // A flight that uses what drawing touches: every instrument key (the horizon's angles feed the
    // flight), the close-up, the frame rate, tanks, trees, the gun, the force arrows, a pause and
    // its notice, the menus in between.
    ProgramRun run;
    run.WriteFile("flight.script", "0.3 key tap ENTER\n"
                                   "0.8 key down Q\n"
                                   "1.5 key down J\n"
                                   "2.0 key up J\n"
                                   "2.2 key tap T\n"
                                   "2.6 key tap H\n"
                                   "3.0 key tap I\n"
                                   "3.4 key tap B\n"
                                   "3.8 key tap DIGIT6\n"
                                   "4.2 key tap DIGIT7\n"
                                   "4.6 key tap F9\n"
                                   "5.0 key tap F10\n"
                                   "5.4 key tap F\n"
                                   "5.8 key down LCTRL\n"
                                   "6.0 mouse move 60 -40\n"
                                   "7.0 key up Q\n"
                                   "8.0 key tap P\n"
                                   "9.0 key tap ENTER\n"
                                   "9.5 mouse move -90 20\n"
                                   "11.0 key up LCTRL\n"
                                   "12.0 key tap F8\n"
                                   "13.0 key tap H\n"
                                   "14.0 key tap ESC\n"
                                   "15.0 key tap ESC\n"
                                   "17.0 key tap ESC\n" +
                                       ExitSimulatorAt(18.0));
    const std::vector<std::string> args = {"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "flight.script",
                                           "--seconds", "25", "--trace"};
    std::vector<std::string> drawn = args, undrawn = args;
    drawn.push_back("drawn.csv");
    undrawn.push_back("undrawn.csv");
    undrawn.push_back("--no-render");
    ProgramResult a = run.Run(drawn), b = run.Run(undrawn);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const std::string trace = run.ReadFile("drawn.csv");
    EXPECT_GT(trace.size(), 100000u); // about a thousand frames of flight
    EXPECT_TRUE(run.ReadFile("undrawn.csv") == trace);
}

TEST(NoRenderRunTest, AScreenshotOfAnUndrawnRunIsRefused)
{
    ProgramRun run;
    ProgramResult r = run.Run({"--headless", "--no-render", "--data", VOLANTOR_DATA_DIR, "--frames", "10",
                               "--screenshot", "5:shot.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--no-render"), std::string::npos) << r.err;
    ProgramResult window = run.Run({"--no-render", "--data", VOLANTOR_DATA_DIR, "--frames", "10"});
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.err.find("--no-render needs --headless"), std::string::npos) << window.err;
}

} // namespace
