// The input diagnostics of the command line, headless: every slot on the console until Escape is
// held, and the joystick's test picture until Escape is typed.
#include "support/PngImage.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(InputDiagnoseTest, InputShowsEverySlotLiveUntilEscapeIsHeld)
{
    ProgramRun run;
    run.WriteFile("diag.script", "0.2 mouse move 1000 0\n"
                                 "0.3 key down 16\n" // Q: the throttle climbs
                                 "0.8 key down 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "diag.script", "--diagnose",
                               "input", "--seconds", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One block of 17 axes and 7 buttons a pass, from start to the Escape key.
    int nBlocks = Count(r.out, "Axis[0]=");
    EXPECT_GT(nBlocks, 10);
    EXPECT_EQ(Count(r.out, "Axis[16]="), nBlocks);
    EXPECT_EQ(Count(r.out, "Button[6]="), nBlocks);
    EXPECT_EQ(Count(r.out, "Axis[17]"), 0);
    EXPECT_EQ(Count(r.out, "Button[7]"), 0);
    EXPECT_NE(r.out.find("Axis[1]=0.000 \n"), std::string::npos);
    EXPECT_NE(r.out.find("Axis[1]=1.000 \n"), std::string::npos) << "the mouse moved the stick";
    // The throttle moves at its real rate: about 0.5 after half a second of Q.
    size_t last = r.out.rfind("Axis[16]=");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NEAR(std::stod(r.out.substr(last + 9)), 0.5, 0.05);
}

TEST(InputDiagnoseTest, JoystickShowsTheTestPictureUntilEscape)
{
    ProgramRun run;
    run.WriteFile("diag.script", "0.0 joystick connect\n"
                                 "0.0 joystick axis 0 384\n"
                                 "0.0 joystick button 1 down\n"
                                 "1.0 key tap 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "diag.script", "--diagnose",
                               "joystick", "--seconds", "30", "--screenshot", "60:joystick.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("joystick.png")));
    const uint32_t kYellow = 0xFFFF55, kBlue = 0x0000AA, kRed = 0xAA0000, kCyan = 0x00AAAA;
    EXPECT_EQ(png.At(25, 200), kYellow);  // stick A's square
    EXPECT_EQ(png.At(615, 200), kYellow); // stick B's square
    EXPECT_EQ(png.At(25, 335), kBlue);    // A1 released
    EXPECT_EQ(png.At(45, 335), kRed);     // A2 pressed
    // Ax full right with the fixture's calibration: the normalised marker of A at x = 135 + 160.
    EXPECT_EQ(png.At(295, 185 + 5), kCyan);
}

} // namespace
