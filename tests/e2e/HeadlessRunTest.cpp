// The headless program end to end: run limits, screenshots, the menu-to-flight hand-over and the
// farewell.
#include "screen/Screen.h"
#include "support/MenuKeys.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TextFind.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on newlines only. A closing newline adds no empty last entry ("a\nb\n" gives two lines)
// and empty text gives none, so the size can be used as a row count.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(HeadlessRunTest, FrameLimitEndsWithTheFarewellAndAScreenshotInThePalette)
{
    ProgramRun run;
    // Page 100 comes before the limit of 120 frames, so the picture is due while the run is still
    // going.
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "120", "--screenshot",
                               "100:shot.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(EndsWith(r.out, kFarewell)) << r.out;

    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("shot.png")));
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 350);
    // The top byte of each palette entry is masked off so that the entries compare equal to the
    // picture's 24-bit values.
    std::set<uint32_t> palette;
    for (uint32_t c : plat::kPalette)
        palette.insert(c & 0xFFFFFF);
    std::set<uint32_t> seen;
    for (uint32_t c : png.rgb) {
        EXPECT_TRUE(palette.count(c)) << std::hex << c;
        // One foreign colour is enough: without the break a wrong picture could report up to 640 *
        // 350 = 224000 failures.
        if (!palette.count(c))
            break;
        seen.insert(c);
    }
    // A page of one single palette colour would pass the loop above, so at least two colours are
    // asked for.
    EXPECT_GT(seen.size(), 1u) << "the page shows something besides black";
}

// Output asked for that cannot be made is reported on standard error; the run goes on and then
// ends with status 1.
TEST(HeadlessRunTest, RequestedOutputThatCannotBeMadeEndsWithStatus1)
{
    // Each case adds its arguments to a common run of 10 frames, which is why page 11 is never
    // shown. The script "." is the run's directory, which exists but cannot be read as a file.
    struct Case {
        std::vector<std::string> args;
        const char *report;
    } cases[] = {
        {{"--screenshot", "5:no-such-folder/shot.png"}, "cannot write the screenshot no-such-folder/shot.png"},
        {{"--screenshot", "11:late.png"}, "page 11 was never shown; no screenshot late.png"},
        {{"--script", "fly.script", "--trace", "no-such-folder/trace.csv"},
         "cannot write the trace file no-such-folder/trace.csv"},
        {{"--script", "."}, "cannot read the script ."},
    };
    for (const Case &c : cases) {
        // A new run for each case keeps the output files of one case out of the next.
        ProgramRun run;
        run.WriteFile("fly.script", "0.02 key tap 0x1c\n");
        std::vector<std::string> args = {"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "10"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramResult r = run.Run(args);
        EXPECT_EQ(r.status, 1) << c.report << r.out << r.err;
        EXPECT_NE(r.err.find(c.report), std::string::npos) << r.err;
    }
    // The same screenshot on a page that is shown is written, and the run ends well.
    ProgramRun run;
    // Page 10 is the last page of ten. Together with the page 11 case above it pins the limit
    // exactly: the last page counts, the one after it does not.
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "10", "--screenshot",
                               "10:last.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(run.Path("last.png")));
}

TEST(HeadlessRunTest, ReturnOnFlyStartsTheFlightAndEscapeLeavesIt)
{
    ProgramRun run;
    // Return at 0.5 s starts the flight and key 1 (Escape) at 2.5 s leaves it, which gives the two
    // seconds counted below. The 30 seconds on the command line only bound a run whose script
    // fails to leave.
    run.WriteFile("fly.script", "# fly for two seconds, then back to the menu and out\n"
                                "0.5 key tap 0x1c\n"
                                "2.5 key tap 1\n" +
                                    ExitSimulatorAt(3.0));
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script", "--trace",
                               "trace.csv", "--seconds", "30"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(EndsWith(r.out, kFarewell)) << r.out;

    // With the comment lines removed, row 0 holds the column names, so the flight has one row
    // fewer than the vector.
    std::vector<std::string> rows = Lines(TraceTable::WithoutComments(run.ReadFile("trace.csv")));
    // This has to be an ASSERT: it stops the test before rows[0] is read from an empty trace.
    ASSERT_GT(rows.size(), 60u);
    // Searching backwards from position 0 tests for a prefix, so columns may be added after these
    // six without breaking the test.
    EXPECT_EQ(rows[0].rfind("flip,time,dt,px,py,pz,", 0), 0u) << rows[0];
    // About two seconds of flight at 60 pages a second, each row after one aircraft step.
    EXPECT_NEAR(static_cast<double>(rows.size() - 1), 120.0, 12.0);
    // The first flight frames have a zero step (the time origin), later ones the display's.
    const TraceTable trace(run.ReadFile("trace.csv"));
    EXPECT_EQ(trace.rows.front().at("dt"), 0.0);
    EXPECT_NEAR(trace.rows.back().at("dt"), 1.0 / 60, 1e-3);
}

TEST(HeadlessRunTest, PauseWaitsForReturn)
{
    ProgramRun run;
    // The 0x19 key goes down at 1.0 s and Return comes at 4.0 s, so the trace should show a hole
    // of about 3 s. Rows of a running flight are about 1/60 s apart, so the limit of 2.5 s tells
    // the two clearly apart.
    run.WriteFile("pause.script", "0.5 key tap 1\n" // Escape in the top menu starts the flight
                                  "1.0 key down 0x19\n"
                                  "1.2 key up 0x19\n"
                                  "4.0 key tap 0x1c\n"
                                  "5.0 key tap 1\n" +
                                      ExitSimulatorAt(5.5));
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "pause.script", "--trace",
                               "trace.csv", "--seconds", "30"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // While the notice waits, no frame runs: the rows jump over the three seconds of the pause.
    double maxGap = 0, previous = -1;
    // Here rows is a data member, so the loop's reference keeps the temporary table alive. Were it
    // a function returning a reference, the table would be gone before the first row.
    for (const auto &row : TraceTable(run.ReadFile("trace.csv")).rows) {
        const double t = row.at("time");
        // The start value -1 marks that no row has been seen yet, so the time spent in the menu
        // before the first row is not taken for a gap.
        if (previous >= 0)
            maxGap = std::max(maxGap, t - previous);
        previous = t;
    }
    EXPECT_GT(maxGap, 2.5);
}

TEST(HeadlessRunTest, NoDisplayIsAFailureThatSaysWhy)
{
    ProgramRun run;
    // The run is not given --headless, and the environment leaves it no X11 or Wayland display. It
    // must end by itself with a failure status, not by a signal, and name the option that would
    // help on either stream.
    ProgramResult r = run.Run({"--data", VOLANTOR_DATA_DIR, "--frames", "5"}, 60,
                              {"SDL_VIDEODRIVER=offscreen", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_AUDIODRIVER=dummy"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.signal, 0);
    EXPECT_NE((r.out + r.err).find("--headless"), std::string::npos) << r.out << r.err;
}

TEST(HeadlessRunTest, CommandLineErrorsAndInformation)
{
    ProgramRun run;
    // Status 2 stands for a command line that is refused, as opposed to status 1 for a run that
    // failed.
    ProgramResult bad = run.Run({"--frames", "zero"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--frames"), std::string::npos) << bad.err;
    ProgramResult unknown = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--diagnose", "gearbox"});
    EXPECT_EQ(unknown.status, 2);
    // The whole list is compared, so a diagnostic that is added, renamed or moved must be changed
    // here too.
    EXPECT_NE(unknown.err.find("no diagnostic 'gearbox' (known: input, joystick, joystick-devices, transmitter, "
                               "transmitter-signal, transmitter-pulses, ppm, latency, aerofoil:NAME)"),
              std::string::npos)
        << unknown.err;
    ProgramResult help = run.Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot N:FILE"), std::string::npos);
    ProgramResult version = run.Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Only the prefix is checked, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("volantor ", 0), 0u);
}

} // namespace

namespace {

TEST(HeadlessRunTest, DemoFlightPlaysHeadlessWithoutADisplay)
{
    ProgramRun run;
    // The environment is the one that makes a plain run fail in NoDisplayIsAFailureThatSaysWhy,
    // but the demo falls back to headless and says so. No frame or time limit is given: the demo
    // has to end on its own, within the timeout of 120.
    ProgramResult r = run.Run({"--demo", "--data", VOLANTOR_DATA_DIR, "--trace", "demo.csv"}, 120,
                              {"SDL_VIDEODRIVER=offscreen", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("playing the demo flight headless"), std::string::npos) << r.err;
    EXPECT_TRUE(EndsWith(r.out, kFarewell)) << r.out;
    // The demo takes off: the trace climbs well clear of the ground.
    EXPECT_GT(TraceTable(run.ReadFile("demo.csv")).Max("py"), 10.0);
}

TEST(HeadlessRunTest, DemoRefusesAScriptOfItsOwn)
{
    ProgramRun run;
    // The script exists, so the refusal cannot come from a file that is not there.
    run.WriteFile("s.txt", "1 quit\n");
    ProgramResult r = run.Run({"--demo", "--headless", "--script", "s.txt", "--data", VOLANTOR_DATA_DIR});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--demo"), std::string::npos) << r.err;
}

} // namespace
