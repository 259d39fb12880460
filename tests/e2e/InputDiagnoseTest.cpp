// The input diagnostics of the command line, headless: every slot on the console until Escape is
// held, the joystick's test picture until Escape is typed, and the transmitter's three screens on
// the simulated interface and on a port that is not there.
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/PulseDisplay.h"
#include "support/TextFind.h"
#include "support/TextPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(InputDiagnoseTest, InputShowsEverySlotLiveInTheWindowAndOnceASecondIntoAPipeUntilEscapeIsHeld)
{
    ProgramRun run;
    run.WriteFile("diag.script", "0.2 mouse move 1000 0\n"
                                 "2.5 key down 16\n" // Q: the throttle climbs
                                 "3.2 key down 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "diag.script", "--diagnose",
                               "input", "--seconds", "30", "--screenshot", "40:input.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One block of 17 axes and 7 buttons a second (standard output is a file), from start to the
    // Escape key: at 0, 1, 2 and 3 seconds.
    int nBlocks = Count(r.out, "Axis[0]=");
    EXPECT_EQ(nBlocks, 4) << r.out.size() << " bytes";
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
    // In the window, the same values.
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("input.png")));
    for (const auto &[y, text] : {std::pair<int, const char *>{44, "Axis[1]=1.000"}, {30, "Axis[0]=0.000"}}) {
        const auto pixels = TextPixels(0, y, 5, text);
        EXPECT_EQ(TextPixelsShown(pixels, [&](int x, int py) { return png.At(x, py) == 0xFFFFFF; }), pixels.size())
            << text;
    }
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

const uint32_t kYellow = 0xFFFF55, kBlue = 0x0000AA;

TEST(InputDiagnoseTest, TransmitterShowsTheChannelBarsAndTheirNumbers)
{
    ProgramRun run;
    run.WriteFile("diag.script", "0.0 transmitter channel 1 300\n"
                                 "0.0 transmitter channel 3 142\n"
                                 "0.0 transmitter channel 9 420\n"
                                 "1.0 key tap 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--transmitter", "sim", "--script",
                               "diag.script", "--diagnose", "transmitter", "--seconds", "30", "--screenshot",
                               "60:transmitter.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("parallel port"), std::string::npos) << "the simulated interface is there: " << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("transmitter.png")));
    // Channel i at y = 10 i: yellow up to raw - 130, then blue to 500.
    struct Bar {
        int y, xYellow, xBlue;
    } bars[] = {{0, 160, 180}, {20, 5, 20}, {30, 100, 110}, {80, 280, 295}};
    for (const Bar &b : bars) {
        EXPECT_EQ(png.At(b.xYellow, b.y), kYellow) << b.y;
        EXPECT_EQ(png.At(b.xBlue, b.y), kBlue) << b.y;
    }
    EXPECT_EQ(png.At(20, 60), kBlue) << "channel 7 at 0: all blue";
    EXPECT_NE(png.At(20, 5), kYellow) << "nothing between the bars";
    EXPECT_NE(r.out.find("MaxChannel=6  \n"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("m_nChannel[0]=300=012C   -0.634              \n"), std::string::npos);
    EXPECT_NE(r.out.find("m_nChannel[2]=142=008E   +1.000              \n"), std::string::npos);
    EXPECT_NE(r.out.find("m_nChannel[8]=420=01A4   +0.000              \n"), std::string::npos);
}

TEST(InputDiagnoseTest, TransmitterSignalTracesTheDataLine)
{
    ProgramRun run;
    run.WriteFile("diag.script", "0.0 transmitter channel 1 0x5555\n"
                                 "1.0 key tap 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--transmitter", "sim", "--script",
                               "diag.script", "--diagnose", "transmitter-signal", "--seconds", "30",
                               "--screenshot", "60:signal.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("signal.png")));
    // Rows of 640 samples 10 pixels apart, the data bit high at 2 and low at 8 within its row.
    int nHigh = 0, nLow = 0, nRowsWithBits = 0;
    for (int row = 0; row < 35; ++row) {
        int high = 0;
        for (int x = 0; x < 640; ++x) {
            high += png.At(x, row * 10 + 2) == kYellow;
            nLow += png.At(x, row * 10 + 8) == kYellow;
        }
        nHigh += high;
        nRowsWithBits += high > 0;
    }
    EXPECT_GT(nHigh, 100);
    EXPECT_GT(nLow, 100);
    EXPECT_GT(nRowsWithBits, 3) << "frames come in row after row";
}

TEST(InputDiagnoseTest, TransmitterPulsesShowsTheIntervalsOfAFrame)
{
    ProgramRun run;
    run.WriteFile("diag.script", "0.0 transmitter channel 1 131\n"
                                 "0.0 transmitter channel 2 338\n"
                                 "0.0 transmitter channel 3 200\n"
                                 "1.0 key tap 1\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--transmitter", "sim", "--script",
                               "diag.script", "--diagnose", "transmitter-pulses", "--seconds", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Reading"), std::string::npos) << "text mode, without the rest of the program";
    // The latest pulse first: channels 6 ... 1 (370 + 4.8 raw microseconds each), then the gap
    // that fills the 22.5 ms frame.
    const double pulses[6] = {370 + 4.8 * 148, 370 + 4.8 * 150, 370 + 4.8 * 236, 370 + 4.8 * 200,
                              370 + 4.8 * 338, 370 + 4.8 * 131};
    std::vector<unsigned long> shown = LastPulseDisplay(r.out);
    ASSERT_EQ(shown.size(), 7u) << r.out.substr(0, 500);
    double sum = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(shown[i], pulses[i], 2.0) << i;
        sum += pulses[i];
    }
    EXPECT_NEAR(shown[6], 22500 - sum, 3.0);
}

TEST(InputDiagnoseTest, TransmitterPulsesWithoutATerminalEndsWithItsInputOrAfterFramesDisplays)
{
    // Not headless, so nothing but its input or --frames ends it: its standard input a pipe that
    // ends after a second, an empty one, or one that stays open (a line every fifth of a second,
    // until the program has gone) longer than the test waits.
    struct Case {
        const char *what, *feed;
        std::vector<std::string> extra;
        bool bPulses;
    } cases[] = {
        {"input ending after a second", "sleep 1", {}, true},
        {"no input at all", "true", {}, false},
        {"--frames 5, the input open", "while sleep 0.2; do echo; done", {"--frames", "5"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        std::vector<std::string> args{"--data", VOLANTOR_DATA_DIR, "--transmitter", "sim", "--diagnose",
                                      "transmitter-pulses"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const std::vector<std::string> prefix{"sh", "-c", std::string(c.feed) + " | \"$0\" \"$@\""};
        ProgramResult r = run.Run(args, 30, {"DISPLAY=", "WAYLAND_DISPLAY="}, prefix);
        ASSERT_FALSE(r.timedOut) << "it never ended";
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(!LastPulseDisplay(r.out).empty(), c.bPulses) << r.out.substr(0, 300);
    }
}

TEST(InputDiagnoseTest, TransmitterDiagnosticsOnAPortThatIsNotThereSayWhy)
{
    for (const char *what : {"transmitter", "transmitter-signal", "transmitter-pulses"}) {
        SCOPED_TRACE(what);
        ProgramRun run;
        run.WriteFile("diag.script", "0.5 key tap 1\n");
        ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "diag.script",
                                   "--diagnose", what, "--seconds", "30"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("volantor: parallel port 2: "), std::string::npos) << r.err;
        if (std::string(what) == "transmitter") {
            // The empty port's frames of 0xFF bytes, each failing its checksum.
            EXPECT_GT(Count(r.err, "beep 1000 Hz"), 1);
            EXPECT_NE(r.out.find("MaxChannel=255  \n"), std::string::npos);
            EXPECT_NE(r.out.find("m_nChannel[0]=65535=FFFF"), std::string::npos);
        }
        if (std::string(what) == "transmitter-pulses") {
            EXPECT_TRUE(LastPulseDisplay(r.out).empty()) << "no pulses: " << r.out;
        }
    }
}

} // namespace
