// The transmitter through the sound card, headless, from recordings made by tools/ppm-train: a
// flight whose sticks follow the recording and whose journal replays without it, NO SIGNAL through
// a dropout with the controls held, the notice and the mouse when there is no capture, the
// mapping screen and the calibration keeping their own files, and --diagnose ppm's lines.
#include "screen/Screen.h"
#include "support/FlightTrace.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TextPixels.h"

#include "PpmTrain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the generator in the run's folder.
void MakeRecording(const ProgramRun &run, const std::string &args)
{
    const std::string command = "cd '" + run.Dir() + "' && '" + VOLANTOR_PPM_TRAIN + "' " + args + " > ppm-train.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << run.ReadFile("ppm-train.out");
}

ProgramResult Fly(const ProgramRun &run, const std::string &script, std::vector<std::string> extra, const char *seconds)
{
    run.WriteFile("run.script", script);
    std::vector<std::string> args{"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "run.script",
                                  "--trace",    "trace.csv", "--seconds", seconds};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.Run(args);
}

// Channels 1-4 are aileron, elevator, throttle and rudder: with the defaults a longer pulse is
// right, up elevator (a negative elevator value: pulled), more throttle and right rudder, 1000-2000
// us the whole travel.
TEST(PpmFlightTest, TheSticksOfARecordingFlyTheModelAndItsJournalReplaysWithoutIt)
{
    ProgramRun run;
    MakeRecording(run, "--out sticks.raw --seconds 9 --at 0:1500,1500,1000,1500 --at 2:1500,1500,1000,1500 "
                       "--at 3:1900,1300,1800,1700 --at 5:1900,1300,1800,1700 --at 6:1100,1700,1800,1300");
    ProgramResult r = Fly(run, "0.5 key tap ESC\n", {"--controller", "ppm", "--audio-file", "sticks.raw", "--record", "flight.journal"}, "8.5");
    ASSERT_EQ(r.status, 0) << r.err;
    TraceTable t(run.ReadFile("trace.csv"));
    ASSERT_FALSE(t.rows.empty());
    const double full = ThrustMax();
    struct Row {
        double time, aileron, elevator, rudder, throttle;
    } rows[] = {
        {1.5, 0.0, 0.0, 0.0, 0.0},
        {4.0, 0.8, 0.4, 0.4, 0.8},
        {7.5, -0.8, -0.4, -0.4, 0.8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.time);
        const auto &at = t.At(row.time);
        EXPECT_EQ(at.at("controller"), 9.0); // the PPM transmitter
        EXPECT_NEAR(at.at("aileron"), row.aileron, 0.02);
        EXPECT_NEAR(at.at("elevator"), row.elevator, 0.02);
        EXPECT_NEAR(at.at("rudder"), row.rudder, 0.02);
        EXPECT_NEAR(at.at("thrust"), ThrustAt(at, row.throttle), 0.02 * full); // less as the model speeds up
    }
    const std::string journal = run.ReadFile("flight.journal");
    EXPECT_NE(journal.find(" ppm frame "), std::string::npos);

    // Without the recording, the journal's frames fly it again.
    std::filesystem::remove(run.Path("sticks.raw"));
    ProgramResult replay = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", "flight.journal", "--trace",
                                    "replayed.csv"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    EXPECT_EQ(run.ReadFile("replayed.csv"), run.ReadFile("trace.csv"));
}

// "NO SIGNAL" in light red at the top of the page.
size_t NoSignalShown(const PngImage &png)
{
    static const auto pixels = TextPixels(320, 40, 7, "NO SIGNAL", 1, 1);
    const uint32_t lightRed = plat::kPalette[12] & 0xFFFFFF;
    return TextPixelsShown(pixels, [&](int x, int y) { return png.At(x, y) == lightRed; }) * 100 / pixels.size();
}

TEST(PpmFlightTest, ADropoutShowsNoSignalHoldsTheControlsAndTheSignalComesBack)
{
    ProgramRun run;
    PpmTrainSpec spec;
    spec.seconds = 6;
    spec.keys = {{0, {1800, 1500, 1000, 1500}}, {2.9, {1800, 1500, 1000, 1500}}, {3.5, {1200, 1500, 1000, 1500}}};
    spec.dropouts = {{3.0, 0.4}};
    ASSERT_TRUE(WritePpmSamples(MakePpmTrain(spec).samples, run.Path("dropout.raw")));
    // Pages are shown at 60 a second: page 184 at 3.17 s, in the dropout, 100 ms after the last
    // frame and a little more; 228 at 3.9 s, after it.
    ProgramResult r = Fly(run, "0.5 key tap ESC\n",
                          {"--controller", "ppm", "--audio-file", "dropout.raw", "--screenshot", "184:lost.png",
                           "--screenshot", "228:back.png", "--screenshot", "144:before.png"},
                          "4.5");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("beep"), std::string::npos) << "no beep: " << r.err;
    TraceTable t(run.ReadFile("trace.csv"));
    EXPECT_EQ(t.At(3.165).at("flip"), 184.0);
    EXPECT_EQ(t.At(3.9).at("flip"), 228.0);
    // The last frame came before 3.0 s; once the moving average of the readings has taken it in,
    // the aileron holds it to the end of the dropout.
    const double held = t.At(3.15).at("aileron");
    EXPECT_GT(held, 0.4);
    EXPECT_DOUBLE_EQ(t.At(3.3).at("aileron"), held) << "held through the dropout";
    EXPECT_DOUBLE_EQ(t.At(3.38).at("aileron"), held);
    EXPECT_LT(t.At(3.6).at("aileron"), -0.5) << "the signal back within a frame or two";
    PngImage before, lost, back;
    ASSERT_TRUE(before.Load(run.Path("before.png")));
    ASSERT_TRUE(lost.Load(run.Path("lost.png")));
    ASSERT_TRUE(back.Load(run.Path("back.png")));
    EXPECT_LT(NoSignalShown(before), 10u);
    EXPECT_GT(NoSignalShown(lost), 90u);
    EXPECT_LT(NoSignalShown(back), 10u);
}

// No capture device, or a recording that cannot be played: its reason on standard error, the notice
// once, and the flight goes on with the mouse.
TEST(PpmFlightTest, WithoutACaptureTheNoticeAndTheMouse)
{
    ProgramRun run;
    std::filesystem::create_directories(run.Path("folder.raw"));
    struct Case {
        std::vector<std::string> options;
        std::string reason;
    } cases[] = {
        {{}, "this run has no sound card (--audio-file plays a recording)"},
        {{"--audio-file", "folder.raw"}, "the audio file folder.raw is not a regular file"},
        {{"--audio-file", "missing.raw"}, "the audio file missing.raw does not exist"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<std::string> options{"--controller", "ppm", "--screenshot", "1:notice.png"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        ProgramResult r = Fly(run, "0.5 key tap ENTER\n1.0 key tap ESC\n2.0 mouse move 100 0\n", options, "3");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("volantor: no sound-card transmitter: " + c.reason + "\n"), std::string::npos) << r.err;
        PngImage notice;
        ASSERT_TRUE(notice.Load(run.Path("notice.png")));
        const auto text = TextPixels(320, 175, 7, "Sound Card Transmitter Not Detected", 1, 1);
        EXPECT_GT(TextPixelsShown(text, [&](int x, int y) { return notice.At(x, y) != 0; }) * 2, text.size());
        TraceTable t(run.ReadFile("trace.csv"));
        ASSERT_FALSE(t.rows.empty());
        EXPECT_EQ(t.rows.back().at("controller"), 0.0); // the mouse
        EXPECT_GT(t.rows.back().at("aileron"), 0.1);
    }
}

// --map-joystick on the sound-card transmitter: a transmitter whose elevator pulse grows when the
// stick is pushed, and whose throttle pulse grows with the throttle, is mapped to "ppm Ax=0 Ay=1r
// Bx=3 By=2r"; its calibration goes to ppm.cal, beside joystick.cal, which stays as it was; then
// the stick pushed forward flies down elevator.
TEST(PpmFlightTest, MappingAndCalibrationOfTheSoundCardTransmitterKeepTheirOwnFiles)
{
    ProgramRun run;
    const std::string joystickCal = run.ReadFile("config/volantor/joystick.cal");
    // Each stick moved to its end and held there over the Return that answers its question.
    MakeRecording(run, "--out map.raw --seconds 10 --at 0.5:1500,1500,1000,1500 --at 1.0:1900,1500,1000,1500 "
                       "--at 1.8:1900,1500,1000,1500 --at 2.0:1500,1500,1000,1500 --at 2.5:1500,1900,1000,1500 "
                       "--at 3.3:1500,1900,1000,1500 --at 3.5:1500,1500,1000,1500 --at 4.0:1500,1500,1900,1500 "
                       "--at 4.8:1500,1500,1900,1500 --at 5.0:1500,1500,1000,1500 --at 5.5:1500,1500,1000,1900 "
                       "--at 6.3:1500,1500,1000,1900 --at 6.5:1500,1500,1000,1500 --at 7.4:1500,1500,1000,1500 "
                       "--at 7.5:1000,1000,1000,1000 --at 7.8:1000,1000,1000,1000 --at 7.9:2000,2000,2000,2000 "
                       "--at 8.2:2000,2000,2000,2000 --at 8.3:1500,1500,1000,1500");
    ProgramResult m = Fly(run,
                          "1.5 key tap ENTER\n" // aileron right
                          "3.0 key tap ENTER\n" // elevator forward
                          "4.5 key tap ENTER\n" // throttle full
                          "6.0 key tap ENTER\n" // rudder right
                          "6.8 key tap ENTER\n" // save
                          "7.2 key tap ENTER\n" // calibration: centred
                          "8.6 key tap ENTER\n", // the ends
                          {"--map-joystick", "--controller", "ppm", "--audio-file", "map.raw"}, "9");
    ASSERT_EQ(m.status, 0) << m.out << m.err;
    const std::string conf = run.ReadFile("config/volantor/joysticks.conf");
    EXPECT_NE(conf.find("\nppm Ax=0 Ay=1r Bx=3 By=2r  # PPM TRANSMITTER\n"), std::string::npos) << conf << m.out;
    EXPECT_EQ(run.ReadFile("config/volantor/ppm.cal").size(), 32u);
    EXPECT_EQ(run.ReadFile("config/volantor/joystick.cal"), joystickCal);

    MakeRecording(run, "--out push.raw --seconds 4 --at 0:1500,1500,1000,1500 --at 2:1500,1500,1000,1500 "
                       "--at 2.5:1500,2000,1000,1500");
    ProgramResult f = Fly(run, "0.5 key tap ESC\n", {"--controller", "ppm", "--audio-file", "push.raw"}, "3.5");
    ASSERT_EQ(f.status, 0) << f.err;
    TraceTable t(run.ReadFile("trace.csv"));
    EXPECT_NEAR(t.At(1.5).at("elevator"), 0.0, 0.03);
    EXPECT_GT(t.At(3.2).at("elevator"), 0.9) << "pushed: down elevator";
    EXPECT_EQ(run.ReadFile("config/volantor/joystick.cal"), joystickCal);
}

TEST(PpmFlightTest, DiagnosePpmPrintsThePolarityTheFrameRateAndTheWidths)
{
    ProgramRun run;
    for (const char *polarity : {"positive", "negative"}) {
        SCOPED_TRACE(polarity);
        MakeRecording(run, std::string("--out diag.raw --seconds 3 --at 0:1500,1200,1800,1600 --polarity ") + polarity);
        ProgramResult r = Fly(run, "2.5 key tap ESC\n", {"--diagnose", "ppm", "--audio-file", "diag.raw"}, "3");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("ppm: polarity unknown, 0 frames a second, NO SIGNAL\n"), std::string::npos) << r.out;
        // About 44 frames a second, the widths as generated.
        const std::string head = std::string("ppm: polarity ") + polarity + ", ";
        const size_t at = r.out.rfind(head);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at + head.size(), r.out.find('\n', at) - at - head.size());
        int frames = 0;
        char widths[100] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "%d frames a second, 8 channels: %99[0-9 ]us", &frames, widths), 2) << line;
        EXPECT_NEAR(frames, 44, 4);
        EXPECT_STREQ(widths, "1500 1200 1800 1600 1500 1500 1500 1500 ");
    }
    // Without a capture: the notice, and the diagnostic ends with status 1.
    ProgramResult none = Fly(run, "0.5 key tap ENTER\n", {"--diagnose", "ppm"}, "2");
    EXPECT_EQ(none.status, 1) << none.err;
    EXPECT_NE(none.err.find("volantor: no sound-card transmitter: "), std::string::npos) << none.err;
}

} // namespace
