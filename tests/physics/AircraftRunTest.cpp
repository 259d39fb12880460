// The built program with the real aircraft: a flight shown in a screenshot, the trace, and the
// aerofoil diagnostic.
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>
#include <string>
#include <vector>

namespace {

const uint32_t kYellow = 0xFFFF55, kBrown = 0xAA5500, kDarkGray = 0x555555, kGreen = 0x00AA00,
               kMagenta = 0xAA00AA;

TEST(AircraftRunTest, InFlightTheTrainerItsShadowAndItsWheelsAreShown)
{
    ProgramRun run;
    // Fly, and hold Tab: the aircraft is lifted off the runway and hangs in front of the camera.
    run.WriteFile("lift.script", "0.5 key tap 0x1c\n"
                                 "1.0 key down 15\n"
                                 "6.2 key tap 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "lift.script", "--trace",
                               "trace.csv", "--screenshot", "330:flight.png", "--seconds", "8"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("This Aircraft has 5 Wings"), std::string::npos);

    // The trace has real rows: the aircraft settles on its wheels, then is held off the ground.
    std::vector<double> heights;
    for (const auto &row : TraceTable(run.ReadFile("trace.csv")).rows)
        heights.push_back(row.at("py"));
    ASSERT_GT(heights.size(), 300u);
    EXPECT_DOUBLE_EQ(heights[0], 0.3);
    EXPECT_GT(heights[280], 0.25); // the wheel points are then above the springs' reach

    PngImage shot;
    ASSERT_TRUE(shot.Load(run.Path("flight.png")));
    // Around the centre of the view, where the camera looks at the aircraft.
    int nYellow = 0, nBrown = 0, nShadowBelow = 0;
    long nYellowRows = 0;
    for (int y = 100; y < 260; ++y)
        for (int x = 220; x < 420; ++x) {
            const uint32_t c = shot.At(x, y);
            if (c == kYellow) {
                ++nYellow;
                nYellowRows += y;
            }
            nBrown += c == kBrown;
        }
    ASSERT_GT(nYellow, 20) << "the fuselage";
    EXPECT_GT(nBrown, 5) << "the wheels";
    const long nFuselageRow = nYellowRows / nYellow;
    for (int y = static_cast<int>(nFuselageRow); y < 280; ++y)
        for (int x = 220; x < 420; ++x)
            nShadowBelow += shot.At(x, y) == kDarkGray;
    EXPECT_GT(nShadowBelow, 20) << "the shadow on the ground below";
}

TEST(AircraftRunTest, TheAerofoilDiagnosticShowsShapeAndCoefficients)
{
    ProgramRun run;
    run.WriteFile("key.script", "1.0 key tap 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--diagnose", "aerofoil:Wing.dat",
                               "--script", "key.script", "--screenshot", "1:foil.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Name=<WING>"), std::string::npos);
    PngImage shot;
    ASSERT_TRUE(shot.Load(run.Path("foil.png")));
    EXPECT_EQ(shot.At(95, 50), kDarkGray) << "the chord line";
    // The lift curve near its maximum of about 1.38 at 17 degrees, the drag curve at 1.19 at 90.
    auto plotted = [&](float fDeg, float fFrom, float fTo, uint32_t nColour) {
        const int x = static_cast<int>((180.0f + fDeg) * 1.7f + 10.0f);
        bool b = false;
        for (int y = static_cast<int>(220.0f - 70.0f * fTo); y <= static_cast<int>(220.0f - 70.0f * fFrom); ++y)
            b = b || shot.At(x, y) == nColour;
        return b;
    };
    EXPECT_TRUE(plotted(17.0f, 1.3f, 1.45f, kGreen));
    EXPECT_TRUE(plotted(90.0f, 1.17f, 1.21f, kMagenta));

    // A pilot's own file in a copy of the data, with a fault in it.
    std::filesystem::copy(VOLANTOR_DATA_DIR, run.Path("data"), std::filesystem::copy_options::recursive);
    run.WriteFile("data/Aerofoil/mine.dat", "MINE DATA { 0 0 0 0 ");
    r = run.Run({"--headless", "--data", run.Path("data"), "--diagnose", "aerofoil:mine.dat"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Too much data. Increase MAX_DATA for Aerofoil file <Aerofoil\\mine.dat>"), std::string::npos)
        << r.out;
}

} // namespace
