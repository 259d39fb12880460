// Journals end to end, headless: a recorded run replays to the same trace and screenshots, a
// damaged journal is refused with its line, one cut short plays to its last complete line, and a
// fatal error leaves the flight recorder's journal, which replays up to that point.
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A flight with keys by name and number, mouse motion and buttons, then Escape and Exit Simulator.
const std::string kFlight = "0.3 key tap ENTER\n"
                            "1.0 mouse move 150 -80\n"
                            "1.2 mouse button left down\n"
                            "1.5 mouse button left up\n"
                            "1.6 key down Q\n"
                            "2.4 key up 0x10\n"
                            "2.5 mouse counts 400 0\n"
                            "2.8 key tap F8\n"
                            "3.2 key tap KP8\n"
                            "4.0 key tap ESC\n" +
                            ExitSimulatorAt(4.5);

const std::vector<std::string> kData = {"--headless", "--data", VOLANTOR_DATA_DIR};

std::vector<std::string> Args(std::vector<std::string> extra)
{
    std::vector<std::string> args = kData;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

class JournalReplayTest : public testing::Test {
protected:
    // Records the flight script with --record; the journal's text.
    std::string Record()
    {
        run.WriteFile("flight.script", kFlight);
        ProgramResult r = run.Run(Args({"--script", run.Path("flight.script"), "--record", run.Path("flight.journal"),
                                        "--trace", run.Path("recorded.csv"), "--screenshot", "150:recorded.png"}));
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return run.ReadFile("flight.journal");
    }
    ProgramRun run;
};

TEST_F(JournalReplayTest, AHeadlessRecordingReplaysToTheSameTraceAndScreenshot)
{
    const std::string journal = Record();
    EXPECT_NE(journal.find(" key down Q\n"), std::string::npos) << "keys are journaled by name";
    EXPECT_NE(journal.find(" mouse counts 400 0\n"), std::string::npos);
    ProgramResult r = run.Run(Args({"--replay", run.Path("flight.journal"), "--trace", run.Path("replayed.csv"),
                                    "--screenshot", "150:replayed.png"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a journal of this program and these data plays without a warning";
    EXPECT_NE(r.out.find("See you soon at: "), std::string::npos) << "the replay ends with Exit Simulator";
    const std::string recorded = run.ReadFile("recorded.csv");
    EXPECT_GT(recorded.size(), 10000u);
    EXPECT_EQ(run.ReadFile("replayed.csv"), recorded);
    EXPECT_EQ(run.ReadFile("replayed.png"), run.ReadFile("recorded.png"));
}

// The recorded clock drives the step: a replay with another --dt steps as the recording did.
TEST_F(JournalReplayTest, TheRecordedClockDrivesTheStepWhateverTheReplaysDt)
{
    Record();
    ProgramResult r = run.Run(Args({"--replay", run.Path("flight.journal"), "--dt", "0.05", "--trace",
                                    run.Path("replayed.csv")}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), run.ReadFile("recorded.csv"));
}

// The air's levels and seed are in the header: a flight in strong turbulence among thermals
// replays to the same trace, and another seed gives other air.
TEST_F(JournalReplayTest, AFlightInStrongTurbulenceAndThermalsReplaysToTheSameTrace)
{
    run.WriteFile("air.script", "0.3 key tap ENTER\n"
                                "1.0 key tap F8\n"
                                "1.5 key tap DIGIT0\n"
                                "2.0 mouse move 40 0\n"
                                "9.0 key tap ESC\n" +
                                    ExitSimulatorAt(9.5));
    ProgramResult r = run.Run(Args({"--script", run.Path("air.script"), "--turbulence", "strong", "--thermals", "many",
                                    "--record", run.Path("air.journal"), "--trace", run.Path("recorded.csv")}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string journal = run.ReadFile("air.journal");
    EXPECT_NE(journal.find("\noption turbulence strong\n"), std::string::npos) << journal.substr(0, 400);
    EXPECT_NE(journal.find("\noption thermals many\n"), std::string::npos);
    const size_t seed = journal.find("\noption air-seed ");
    ASSERT_NE(seed, std::string::npos);
    const std::string recorded = run.ReadFile("recorded.csv");
    EXPECT_NE(recorded.find(",air_x,air_y,air_z,turbulence,"), std::string::npos);
    EXPECT_NE(recorded.find(",3,1,0,0,0\n"), std::string::npos) << "the trace names the level (and the time scale, one pilot, no aid)";
    // The replay flies in the recorded air, whatever its own command line says.
    r = run.Run(
        Args({"--replay", run.Path("air.journal"), "--turbulence", "off", "--trace", run.Path("replayed.csv")}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), recorded);
    // Another seed: other air, another flight.
    journal.replace(seed, journal.find('\n', seed + 1) - seed, "\noption air-seed 12345");
    run.WriteFile("other.journal", journal);
    r = run.Run(Args({"--replay", run.Path("other.journal"), "--trace", run.Path("other.csv")}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(run.ReadFile("other.csv"), recorded);
}

TEST_F(JournalReplayTest, DamagedJournalsAreRefusedWithTheirLine)
{
    const std::string journal = Record();
    // The line number of the first body line (after the header) and the text before it.
    const size_t body = journal.find("\n0.");
    ASSERT_NE(body, std::string::npos);
    const std::string head = journal.substr(0, body + 1);
    int headLines = 0;
    for (char c : head)
        headLines += c == '\n';
    const std::string bad = std::to_string(headLines + 2);
    struct Case {
        std::string text, line, reason;
    };
    const std::vector<Case> cases = {
        {head + "0.000000 day 3600000\nsome garbage\n", bad, "is not a number of seconds"},
        {head + "0.000000 day 3600000\n0.1 pump 3\n0.1 keyboard down 30\n", std::to_string(headLines + 3),
         "unknown event \"keyboard\""},
        {head + "0.5 clock\n0.4 clock\n", bad, "is before the time of line"},
        {head + "0.5 pump 9\n0.6 pump 4\n", bad, "does not follow pump 9"},
        {head + "0.000000 day 3600000\n0.2 key down Q\n", bad, "an event before the first pump"},
        {head + "0.000000 day 3600000\n0.2 pump 3\n0.2 key down NOKEY\n", std::to_string(headLines + 3),
         "nor a key's name"},
        {"volantor-journal 1\nversion 0.1.0\nweather sunny\n", "3", "is not a journal header line"},
        {"some other file\n", "1", "not a journal"},
        {"", "1", "the journal is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(head.size() < c.text.size() ? head.size() : 0));
        run.WriteFile("bad.journal", c.text);
        ProgramResult r = run.Run(Args({"--replay", run.Path("bad.journal")}), 30);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.signal, 0);
        EXPECT_NE(r.err.find("bad.journal:" + c.line + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

// Cut in the middle of a line, as a crash leaves it: played up to the line before, with a warning;
// the trace is the recorded one as far as the journal goes.
TEST_F(JournalReplayTest, AJournalCutShortPlaysToItsLastCompleteLine)
{
    const std::string journal = Record();
    const size_t cut = journal.find(" key down Q\n");
    ASSERT_NE(cut, std::string::npos);
    run.WriteFile("cut.journal", journal.substr(0, cut + 6)); // "... key d"
    ProgramResult r = run.Run(Args({"--replay", run.Path("cut.journal"), "--trace", run.Path("cut.csv")}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: " + run.Path("cut.journal") + " it ends in the middle of line"), std::string::npos)
        << r.err;
    const std::string replayed = run.ReadFile("cut.csv"), recorded = run.ReadFile("recorded.csv");
    ASSERT_GT(replayed.size(), 1000u);
    // Every row but the last (which the end of the journal may cut) is the recorded one.
    const std::string whole = replayed.substr(0, replayed.rfind('\n', replayed.size() - 2) + 1);
    EXPECT_EQ(recorded.compare(0, whole.size(), whole), 0);
}

TEST_F(JournalReplayTest, OtherDataOrVersionPlaysWithAOneLineWarning)
{
    std::string journal = Record();
    const size_t at = journal.find("Def/Trainer.def");
    ASSERT_NE(at, std::string::npos);
    journal.replace(at - 9, 8, "00000000");
    const size_t v = journal.find("version ");
    journal.replace(v, journal.find('\n', v) - v, "version 0.0.1");
    run.WriteFile("other.journal", journal);
    ProgramResult r = run.Run(Args({"--replay", run.Path("other.journal"), "--trace", run.Path("other.csv")}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "volantor: warning: " + run.Path("other.journal") +
                         " was recorded by volantor 0.0.1 (this is " VOLANTOR_VERSION_TEXT
                         ") and with other data files (Def/Trainer.def differ); playing it anyway\n");
    EXPECT_EQ(run.ReadFile("other.csv"), run.ReadFile("recorded.csv"));
}

// A deliberate fatal error in flight: the message names the flight recorder's crash journal, which
// replays the run up to that point; the run before is kept beside it.
TEST_F(JournalReplayTest, AFatalErrorLeavesTheFlightRecorderWhichReplaysUpToThere)
{
    run.WriteFile("flight.script", kFlight);
    const std::string state = run.Path("state/volantor/");
    std::filesystem::create_directories(state);
    run.WriteFile("state/volantor/last-run.journal", "the run before\n");
    ProgramResult r = run.Run(Args({"--script", run.Path("flight.script"), "--flight-recorder", "--trace",
                                    run.Path("crashed.csv")}),
                              60, {"VOLANTOR_FATAL_PROBE=150", "XDG_STATE_HOME=" + run.Path("state")});
    EXPECT_EQ(r.signal, 6) << r.err; // the assertion aborts
    EXPECT_NE(r.err.find("VOLANTOR_FATAL_PROBE"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the flight recorder kept this run in " + state + "last-crash.journal"), std::string::npos)
        << r.err;
    EXPECT_EQ(run.ReadFile("state/volantor/last-run.1.journal"), "the run before\n");
    EXPECT_EQ(run.ReadFile("state/volantor/last-run.journal"), run.ReadFile("state/volantor/last-crash.journal"));
    ProgramResult replay = run.Run(Args({"--replay", state + "last-crash.journal", "--trace", run.Path("replayed.csv")}));
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::string crashed = run.ReadFile("crashed.csv"), replayed = run.ReadFile("replayed.csv");
    ASSERT_GT(crashed.size(), 1000u);
    // The replay flies the crashed run's frames (and ends where its journal does).
    EXPECT_EQ(replayed.compare(0, crashed.size(), crashed), 0) << "the replay differs from the crashed run";
}

// The window's joystick is mapped by the joysticks.conf of the recording machine, which the journal
// keeps: the replay flies the same whatever the local file says, or without one.
TEST_F(JournalReplayTest, TheRecordedJoystickMappingIsReplayedWhateverTheLocalFile)
{
    const std::string guid = "0300aa3b8c2d00000060000011010000";
    const std::string conf = "config/volantor/joysticks.conf";
    run.WriteFile("stick.script", "0.0 joystick device attach 4 4 " + guid + " Pad\n"
                                  "0.0 joystick device axis 1 20000\n"
                                  "0.5 key tap ENTER\n"
                                  "3.0 key tap ESC\n" +
                                      ExitSimulatorAt(3.5));
    run.WriteFile(conf, guid + " Ax=1r Ay=0  # reversed and swapped\n");
    ProgramResult r = run.Run(Args({"--script", run.Path("stick.script"), "--controller", "joystick-2", "--record",
                                    run.Path("stick.journal"), "--trace", run.Path("recorded.csv")}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string journal = run.ReadFile("stick.journal");
    EXPECT_NE(journal.find("\njoystick-mapping " + guid + " Ax=1r Ay=0 Bx=2 By=3 A1=0 A2=1 B1=2 B2=3\n"),
              std::string::npos)
        << journal;
    const std::string recorded = run.ReadFile("recorded.csv");
    ASSERT_GT(recorded.size(), 1000u);
    struct Case {
        const char *what;
        const char *localConf; // null: none
    };
    for (const Case &c : {Case{"another mapping", "0300aa3b8c2d00000060000011010000 Ax=0 Ay=1\n"},
                          Case{"no joysticks.conf", nullptr}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(run.Path(conf));
        if (c.localConf)
            run.WriteFile(conf, c.localConf);
        ProgramResult p = run.Run(Args({"--replay", run.Path("stick.journal"), "--trace", run.Path("replayed.csv")}));
        ASSERT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(run.ReadFile("replayed.csv"), recorded);
        EXPECT_EQ(run.ReadFile(conf), c.localConf ? c.localConf : "") << "the local file is left alone";
    }
    // The same journal without its mapping is mapped by the local file, and flies otherwise.
    std::string unmapped = journal;
    const size_t at = unmapped.find("joystick-mapping ");
    unmapped.erase(at, unmapped.find('\n', at) + 1 - at);
    run.WriteFile("unmapped.journal", unmapped);
    ProgramResult p = run.Run(Args({"--replay", run.Path("unmapped.journal"), "--trace", run.Path("unmapped.csv")}));
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_NE(run.ReadFile("unmapped.csv"), recorded);
}

TEST_F(JournalReplayTest, HeadlessRunsKeepNoFlightRecorderUnlessAsked)
{
    ProgramResult r = run.Run(Args({"--frames", "30"}), 30, {"XDG_STATE_HOME=" + run.Path("state")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(run.Path("state/volantor/last-run.journal")));
}

} // namespace
