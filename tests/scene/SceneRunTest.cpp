// The headless program with the scenery and its actors: the same script gives the same run.

#include "support/PngImage.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

// Fly, put tanks on the field and drive them, change the forest, the wind and the camera.
const char kScript[] = "# the scene's keys during a flight\n"
                       "0.5 key tap 0x1c\n"      // fly
                       "1.0 key down 0x24\n"     // J: tanks, one a frame
                       "1.2 key up 0x24\n"
                       "1.5 key tap 0x14\n"      // T: 36 trees
                       "1.8 key down 45\n"       // X: more wind
                       "2.1 key up 45\n"
                       "2.2 key tap 17\n"        // W: the wind text
                       "2.4 key down 0x4e\n"     // keypad +: the camera ship moves forward
                       "2.9 key up 0x4e\n"
                       "3.0 key down 0xb5\n"     // keypad /: follow
                       "3.1 key up 0xb5\n"
                       "3.5 key down 14\n"       // Backspace: every tank is hit
                       "3.6 key up 14\n"
                       "5.0 key tap 1\n";        // leave

std::string RunOnce(ProgramRun &run)
{
    run.WriteFile("scene.script", kScript);
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "scene.script", "--trace",
                               "trace.csv", "--seconds", "8", "--screenshot", "150:a.png", "--screenshot",
                               "260:b.png"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return r.out;
}

TEST(SceneRunTest, TwoRunsOfOneScriptAreByteIdentical)
{
    ProgramRun first, second;
    std::string out1 = RunOnce(first), out2 = RunOnce(second);
    EXPECT_EQ(out1, out2);
    std::string trace = first.ReadFile("trace.csv");
    EXPECT_GT(trace.size(), 1000u);
    EXPECT_EQ(trace, second.ReadFile("trace.csv"));
    for (const char *shot : {"a.png", "b.png"}) {
        std::string png = first.ReadFile(shot);
        EXPECT_GT(png.size(), 100u) << shot;
        EXPECT_EQ(png, second.ReadFile(shot)) << shot;
    }
}

} // namespace
