// settings.conf as a pilot meets it, the program run headless with --settings as a window run
// runs: what a session changes is there at the next start, an option changes a setting for its
// run only, a damaged line is reported once and the rest kept, a folder that cannot be written
// gives one warning, and runs that must stay reproducible (headless without --settings,
// --no-settings, a replay, the demo) neither read nor write it.
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

const char kSettingsFile[] = "config/volantor/settings.conf";

ProgramResult RunWith(const ProgramRun &run, const std::string &script, std::vector<std::string> extra,
                      const std::vector<std::string> &env = {})
{
    run.WriteFile("run.script", script);
    std::vector<std::string> args{"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "run.script",
                                  "--trace", "trace.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.Run(args, 120, env);
}

bool Has(const std::string &text, const std::string &line) { return text.find(line + "\n") != std::string::npos; }

double WindKmh(const std::map<std::string, double> &row)
{
    return std::hypot(row.at("wind_x"), row.at("wind_z")) * 3.6;
}

TEST(SettingsRunTest, WhatASessionChangesIsThereAtTheNextStart)
{
    ProgramRun run;
    // A flight: the horizon, the rudder on the mouse, the large angle of attack and more wind, then
    // the menus, and the run ends in them.
    ProgramResult first = RunWith(run,
                                  TapAt(0.5, kScriptEscape) + "1.0 key tap H\n1.5 key tap C\n2.0 key tap DIGIT6\n"
                                  "2.2 key tap DIGIT6\n2.5 key down X\n3.0 key up X\n" + TapAt(3.5, kScriptEscape),
                                  {"--settings", "--seconds", "4.5"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::string kept = run.ReadFile(kSettingsFile);
    for (const char *line : {"controller = mouse-rudder", "horizon = on", "angle-of-attack = 2", "pilots-eye-zoom = on"})
        EXPECT_TRUE(Has(kept, line)) << line << " in\n" << kept;
    const double fWind = WindKmh(TraceTable(run.ReadFile("trace.csv")).rows.back());
    EXPECT_GT(fWind, 20.0) << "X raised the wind";

    // The next start flies with them, and ends in flight: they are kept again as they were.
    ProgramResult second = RunWith(run, TapAt(0.5, kScriptEscape), {"--settings", "--seconds", "2"});
    ASSERT_EQ(second.status, 0) << second.err;
    const TraceTable trace(run.ReadFile("trace.csv"));
    ASSERT_FALSE(trace.rows.empty());
    EXPECT_EQ(trace.rows.front().at("controller"), 1) << "mouse rudder";
    EXPECT_NEAR(WindKmh(trace.rows.front()), fWind, 0.01);
    EXPECT_EQ(run.ReadFile(kSettingsFile), kept);
}

TEST(SettingsRunTest, AnOptionSetsAValueForItsRunOnly)
{
    ProgramRun run;
    run.WriteFile(kSettingsFile, "controller = mouse-rudder\nhorizon = on\n");
    ProgramResult r = RunWith(run, TapAt(0.5, kScriptEscape) + "1.0 key tap H\n", {"--settings", "--controller", "mouse", "--seconds", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TraceTable(run.ReadFile("trace.csv")).rows.front().at("controller"), 0) << "the option's controller";
    const std::string kept = run.ReadFile(kSettingsFile);
    EXPECT_TRUE(Has(kept, "controller = mouse-rudder")) << "the file keeps its own\n" << kept;
    EXPECT_TRUE(Has(kept, "horizon = off")) << "what the pilot changed is kept\n" << kept;
}

TEST(SettingsRunTest, ADamagedLineIsReportedOnceAndTheOthersAreKept)
{
    ProgramRun run;
    run.WriteFile(kSettingsFile, "wind-speed = 20\nhorizon: on\nturbulence = strong\nmouse-speed = 7\nwind-direction = 180\n");
    ProgramResult r = RunWith(run, TapAt(0.5, kScriptEscape), {"--settings", "--seconds", "1.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string path = run.Path(kSettingsFile);
    EXPECT_EQ(r.err, "volantor: " + path + " line 2: no '=' between a name and a value; the line is ignored\n"
                     "volantor: " + path + " line 3: \"turbulence\" is not a setting; the line is ignored\n"
                     "volantor: " + path + " line 4: \"7\" is not a whole number from 1 to 5; the line is ignored\n");
    const TraceTable trace(run.ReadFile("trace.csv"));
    ASSERT_FALSE(trace.rows.empty());
    EXPECT_NEAR(WindKmh(trace.rows.front()), 20.0, 0.01);
    EXPECT_NEAR(trace.rows.front().at("wind_z"), 20.0 / 3.6, 0.01) << "at 180 degrees, across the runway";
    // Written again whole: the next start has nothing to report.
    ProgramResult again = RunWith(run, TapAt(0.5, kScriptEscape), {"--settings", "--seconds", "1.5"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_TRUE(Has(run.ReadFile(kSettingsFile), "wind-speed = 20"));
}

TEST(SettingsRunTest, AFolderThatCannotBeWrittenGivesOneWarningAndTheProgramGoesOn)
{
    ProgramRun run;
    run.WriteFile("blocked/volantor", "a file where the configuration folder should be\n");
    // The calibration in the current folder, so that the start asks for none.
    std::filesystem::copy_file(std::string(VOLANTOR_FIXTURES) + "/input/joystick.cal", run.Path("joystick.cal"));
    // Two flights and the end: three writes, one warning.
    ProgramResult r = RunWith(run,
                              TapAt(0.5, kScriptEscape) + TapAt(1.0, kScriptEscape) + TapAt(1.5, kScriptEscape) +
                                  TapAt(2.0, kScriptEscape),
                              {"--settings", "--seconds", "3"}, {"XDG_CONFIG_HOME=" + run.Path("blocked")});
    ASSERT_EQ(r.status, 0) << r.err;
    size_t n = 0;
    for (size_t at = r.err.find("the settings cannot be kept"); at != std::string::npos;
         at = r.err.find("the settings cannot be kept", at + 1))
        ++n;
    EXPECT_EQ(n, 1u) << r.err;
    EXPECT_GT(TraceTable(run.ReadFile("trace.csv")).rows.size(), 30u) << "both flights flown";
    EXPECT_NE(r.out.find("See you soon"), std::string::npos);
}

TEST(SettingsRunTest, HeadlessRunsWithoutSettingsAndWithNoSettingsNeitherReadNorWriteIt)
{
    for (const char *option : {"", "--no-settings"}) {
        SCOPED_TRACE(option);
        ProgramRun run;
        const std::string file = "controller = mouse-rudder\n";
        run.WriteFile(kSettingsFile, file);
        std::vector<std::string> extra{"--seconds", "2"};
        if (*option)
            extra.push_back(option);
        ProgramResult r = RunWith(run, TapAt(0.5, kScriptEscape) + "1.0 key tap H\n", extra);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(TraceTable(run.ReadFile("trace.csv")).rows.front().at("controller"), 0) << "the defaults";
        EXPECT_EQ(run.ReadFile(kSettingsFile), file);
    }
    ProgramRun none;
    ASSERT_EQ(RunWith(none, TapAt(0.5, kScriptEscape), {"--no-settings", "--seconds", "1.5"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(none.Path(kSettingsFile)));
}

TEST(SettingsRunTest, AJournalCarriesItsSettingsAndAReplayOrTheDemoNeitherReadsNorWritesTheFile)
{
    ProgramRun run;
    run.WriteFile(kSettingsFile, "controller = mouse-rudder\nwind-speed = 15\n");
    ProgramResult recorded = RunWith(run, TapAt(0.5, kScriptEscape) + "0.8 mouse move 30 0\n",
                                     {"--settings", "--seconds", "2.5", "--record", "flight.journal"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string journal = run.ReadFile("flight.journal");
    EXPECT_TRUE(Has(journal, "setting controller mouse-rudder")) << journal.substr(0, 2000);
    EXPECT_TRUE(Has(journal, "setting wind-speed 15"));
    const std::string trace = run.ReadFile("trace.csv");

    // Another pilot's settings on the replaying machine change nothing, and stay as they are.
    const std::string other = "controller = joystick-4\nwind-speed = 40\npilots-eye-zoom = off\n";
    run.WriteFile(kSettingsFile, other);
    ProgramResult replayed = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", "flight.journal", "--trace",
                                      "replayed.csv"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), trace);
    EXPECT_EQ(run.ReadFile(kSettingsFile), other);

    ProgramResult demo = run.Run({"--demo", "--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "200"});
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_EQ(run.ReadFile(kSettingsFile), other);
    EXPECT_NE(run.Run({"--demo", "--settings"}).err.find("leave out --settings"), std::string::npos);
}

} // namespace
