// The flight school's lessons flown through the real program, headless, with --lesson: every
// shipped lesson passed by its scripted good pilot and failed by a bad one for the reason the
// lesson is there to catch; the scripted crashes each given the debrief's cause of their kind.
// The pilots' scripts are tests/fixtures/lessons/<pilot>.script, made by scripts/lesson-pilots.
#include "support/FileText.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    const char *pilot;
    const char *lesson;   // as --lesson names it: its number, or its file's name
    const char *line;     // the result line up to the reason
    const char *reason;   // a part of the reason, "" for a pass
};

std::ostream &operator<<(std::ostream &os, const Row &r) { return os << r.pilot; }

class LessonRunTest : public ::testing::TestWithParam<Row> {};

// The lesson's result line and the run's status, the pilot's script played.
ProgramResult Fly(const ProgramRun &run, const Row &row, const std::vector<std::string> &extra = {})
{
    run.WriteFile("share/volantor/lessons/Crash.lesson", ReadText(std::string(VOLANTOR_FIXTURES) + "/lessons/Crash.lesson"));
    // Only the flight counts: it steps without drawing.
    std::vector<std::string> args{"--headless", "--no-render", "--data", VOLANTOR_DATA_DIR, "--lesson", row.lesson,
                                  "--script", std::string(VOLANTOR_FIXTURES) + "/lessons/" + row.pilot + ".script"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.Run(args);
}

std::vector<std::string> ResultLines(const std::string &out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("lesson ", 0) == 0)
            lines.push_back(line);
    return lines;
}

TEST_P(LessonRunTest, EndsWithItsResultLine)
{
    const Row &row = GetParam();
    ProgramRun run;
    const ProgramResult r = Fly(run, row);
    // A lesson failed is no program failure.
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = ResultLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0].rfind(row.line, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(row.reason), std::string::npos) << lines[0];
}

const Row kRows[] = {
    {"takeoff-good", "1", "lesson 1 01-TakeOff: passed", ""},
    {"takeoff-banked", "01-TakeOff", "lesson 1 01-TakeOff: failed: Bank ", "> 20 deg at "},
    {"circuit-good", "2", "lesson 2 02-Circuit: passed", ""},
    {"circuit-climbs", "2", "lesson 2 02-Circuit: failed: Height ", "not within 10 m of 35 m"},
    {"landing-good", "3", "lesson 3 03-Landing: passed", ""},
    {"landing-hard", "03-Landing", "lesson 3 03-Landing: failed: Sink ", "> 1 m/s at touchdown"},
    {"fullcircuit-good", "4", "lesson 4 04-FullCircuit: passed", ""},
    {"fullcircuit-steep", "4", "lesson 4 04-FullCircuit: failed: Bank ", "> 45 deg at "},
    {"stall-good", "5", "lesson 5 05-Stall: passed", ""},
    {"stall-heldback", "5", "lesson 5 05-Stall: failed: Height lost ", "> 15 m at "},
    {"crosswind-good", "6", "lesson 6 06-CrossWind: passed", ""},
    {"crosswind-drifts", "06-CrossWind", "lesson 6 06-CrossWind: failed: Centre line ", "> 3 m at touchdown"},
    {"eight-good", "7", "lesson 7 07-FigureEight: passed", ""},
    {"eight-wide", "7", "lesson 7 07-FigureEight: failed: Distance ", "> 150 m at "},
    // Lessons that bring their own model and air: the glider in thermals, the sport model.
    {"thermal-good", "8", "lesson 8 08-Thermal: passed", ""},
    {"thermal-none", "08-Thermal", "lesson 8 08-Thermal: failed: Height ", "<= 2 m at "},
    {"rollloop-good", "9", "lesson 9 09-RollAndLoop: passed", ""},
    {"rollloop-away", "09-RollAndLoop", "lesson 9 09-RollAndLoop: failed: Distance ", "> 200 m at "},
    // The crashes, flown in a lesson of the tests' own (listed after the shipped ones).
    {"crash-stall", "Crash", "lesson 10 Crash: failed: Crashed: Stall: ", "stall speed 32 km/h"},
    {"crash-spiral", "Crash", "lesson 10 Crash: failed: Crashed: Spiral: banked ", "while losing height"},
    {"crash-steep", "Crash", "lesson 10 Crash: failed: Crashed: Too steep: sinking ", "at the ground"},
    {"crash-fast", "Crash", "lesson 10 Crash: failed: Crashed: Too fast: ", "twice the stall speed is 64 km/h"},
    {"crash-far", "10", "lesson 10 Crash: failed: Crashed: Out of sight: ", "keep it within 250 m"},
};

INSTANTIATE_TEST_SUITE_P(Pilots, LessonRunTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) {
                             std::string name = info.param.pilot;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
