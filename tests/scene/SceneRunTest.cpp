// The headless program with the scenery and its actors: the same script gives the same run.

#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <set>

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

// Take off at full thrust while the camera ship, still looking at the trainer, is pushed to the
// right and back and then up a little, so that the whole field lies in front of it; the pilot's-eye
// zoom is off, so that the camera shows the field at its own 35 degrees.
const char kTakeOffScript[] = "0.5 key tap 0x1c\n"   // fly
                              "0.6 key tap 0x53\n"   // keypad .: the camera at its start, no intro
                              "1.0 key down 16\n"    // Q: full thrust
                              "1.0 key down 0x52\n"  // keypad 0 with 6 and -: push right and back
                              "1.0 key down 0x4d\n"
                              "1.0 key down 0x4a\n"
                              "4.0 key up 0x4d\n"
                              "4.5 key up 0x4a\n"
                              "4.5 key down 0x48\n"  // keypad 0 with 8: up
                              "5.0 key up 0x48\n"
                              "5.0 key up 0x52\n"
                              "9.0 key tap 1\n";

TEST(SceneRunTest, AfterTakeOffTheViewShowsRunwaysTreesHorizonAndAnemoscope)
{
    ProgramRun run;
    run.WriteFile("takeoff.script", kTakeOffScript);
    run.WriteFile("config/volantor/settings.conf", "pilots-eye-zoom = off\n");
    ProgramResult r = run.Run({"--headless", "--settings", "--data", VOLANTOR_DATA_DIR, "--script", "takeoff.script",
                               "--trace", "trace.csv", "--seconds", "10", "--screenshot", "480:view.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    // The trainer is off the ground at page 480.
    double fHeight = -1;
    for (const auto &row : TraceTable(run.ReadFile("trace.csv")).rows)
        if (row.at("flip") == 480)
            fHeight = row.at("py");
    EXPECT_GT(fHeight, 3.0) << "airborne";

    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("view.png")));
    auto count = [&](uint32_t rgb) {
        int n = 0;
        for (uint32_t c : png.rgb)
            n += c == rgb;
        return n;
    };
    std::set<int> groundLineColumns;
    for (int y = 0; y < png.height; y++)
        for (int x = 0; x < png.width; x++)
            if (png.At(x, y) == 0x555555)
                groundLineColumns.insert(x);
    EXPECT_GT(count(0xAAAAAA), 500) << "runway edges, light grey";
    EXPECT_GT(count(0xFFFF55), 5) << "runway threshold marks, yellow";
    EXPECT_GT(count(0x00AA00), 1000) << "trees and hills, green";
    EXPECT_GT(count(0xAA5500), 20) << "tree trunks, brown";
    EXPECT_GT(groundLineColumns.size(), 400u) << "the horizon's ground line, dark grey, across the view";
    EXPECT_GT(count(0xFF55FF), 5) << "the anemoscope's pole, light magenta stripes";
    EXPECT_GT(count(0x55FF55), 0) << "the wind arrow, light green";
}

} // namespace
