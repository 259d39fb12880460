// The instruments in the headless program: switched on with their keys during a flight and seen
// on a shown page.
#include "support/PngImage.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kLightGray = 0xAAAAAA, kDarkGray = 0x555555, kWhite = 0xFFFFFF;

int Count(const PngImage &png, uint32_t rgb, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += png.At(x, y) == rgb;
    return n;
}

TEST(InstrumentPanelRunTest, KeysSwitchOnTheHorizonAndTheLargeAngleDisplaysInFlight)
{
    ProgramRun run;
    run.WriteFile("instruments.script", "0.5 key tap 0x1c\n" // fly
                                        "1.0 key tap 0x23\n" // H: the artificial horizon
                                        "1.3 key tap 0x07\n" // 6 twice: the large angle-of-attack display
                                        "1.6 key tap 0x07\n"
                                        "1.9 key tap 0x08\n" // 7 twice: the slide of both wings
                                        "2.2 key tap 0x08\n"
                                        "2.5 key tap 66\n"); // F8: a flying start
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "instruments.script",
                               "--frames", "200", "--screenshot", "190:after.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    PngImage after;
    ASSERT_TRUE(after.Load(run.Path("after.png")));
    // 50 m up, the camera on the ground looks up into an empty sky. The horizon's circle about
    // (319, 230) and the large display's base line (55-145, 50) come with their keys; the dials,
    // the thrust scale and the stick display's frame are there from the start of the flight.
    EXPECT_GT(Count(after, kLightGray, 269, 193, 369, 267), 150);
    EXPECT_GT(Count(after, kLightGray, 56, 50, 144, 50), 60);
    EXPECT_GT(Count(after, kDarkGray, 159, 279, 479, 279), 250);
    EXPECT_GT(Count(after, kWhite, 492, 242, 492, 276), 25);
    EXPECT_GT(Count(after, kDarkGray, 479, 344, 639, 344), 100);
}

} // namespace

namespace {

constexpr uint32_t kLightRed = 0xFF5555;

TEST(InstrumentPanelRunTest, NoStallWarningOnAFullThrottleGroundRoll)
{
    ProgramRun run;
    run.WriteFile("roll.script", "0.5 key tap 0x1c\n"  // fly
                                 "0.6 key tap 0x53\n"  // keypad .: the camera at its start, no intro
                                 "0.7 key down 0x10\n" // Q: full throttle, held
                                 "9.0 quit\n");
    // A shot every tenth of a second of the roll, until the model leaves the ground.
    std::vector<std::string> args{"--headless", "--data",  VOLANTOR_DATA_DIR, "--script", "roll.script",
                                  "--trace",    "roll.csv"};
    for (int page = 60; page <= 360; page += 6)
        args.insert(args.end(), {"--screenshot", std::to_string(page) + ":roll-" + std::to_string(page) + ".png"});
    ProgramResult r = run.Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (int page = 60; page <= 360; page += 6) {
        SCOPED_TRACE(page);
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path("roll-" + std::to_string(page) + ".png")));
        // "STALL Warning" stands at (5, 60) in light red; nothing else is light red up there.
        EXPECT_EQ(Count(png, kLightRed, 0, 20, 160, 70), 0);
    }
}

} // namespace
