// The lesson file reader: a lesson read as written, and damaged lessons refused with the line
// that is wrong and why.
#include "sim/Lesson.h"
#include "sim/Assist.h"

#include "platform/DataFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives Lesson::Parse whole lesson texts and compares what it fills in, or the line number and
// reason it gives when it refuses one. This text uses nearly every key and is read by the first
// test, which checks the fields one by one; further tests cover the defaults, the names looked up
// in the data directory and the limits on lines and goals. The damaged texts are a table, each row
// run as a test of its own with one fault in it. LessonCheck::Parse is also called directly, on
// words already split, to compare how two quantities treat the same bound.
const char kGood[] = "# a lesson\r\n"
                     "title Take-off and climb-out\r\n"
                     "brief Open the throttle fully.   # a comment after the text\r\n"
                     "brief Keep the wings level, then climb.\r\n"
                     "position 10 0.3 -5\r\n"
                     "heading 90\r\n"
                     "speed 20\r\n"
                     "throttle 100\r\n"
                     "wind 10\r\n"
                     "wind-direction 0\r\n"
                     "aids rewind rescue\r\n"
                     "time-scale .50\r\n"
                     "\r\n"
                     "goal reach height >= 20 m from start to time >= 60 s | Climb to 20 m, wings level\r\n"
                     "goal hold bank <= 20 deg from lift-off to height >= 20 m\r\n"
                     "goal at touchdown speed <= 1.3 stall\r\n"
                     "goal hold distance-to 100,0 < 50 from stall to recovered\r\n"
                     "goal hold heading within 15 of 270 degrees from start to end\r\n"
                     "assist rudder height\r\n";

TEST(LessonTest, ReadsEveryKeyAsWritten)
{
    Lesson l;
    int line = 0;
    std::string why;
    ASSERT_TRUE(Lesson::Parse(kGood, l, line, why)) << line << ": " << why;
    // The lines of the text end in a carriage return and a line feed, so an exact match shows that
    // neither stays in the value.
    EXPECT_EQ(l.title, "Take-off and climb-out");
    ASSERT_EQ(l.briefing.size(), 2u);
    // The comment after the text is gone, and so are the spaces before it.
    EXPECT_EQ(l.briefing[0], "Open the throttle fully.");
    EXPECT_FLOAT_EQ(l.position.x, 10.0f);
    EXPECT_FLOAT_EQ(l.position.z, -5.0f);
    EXPECT_FLOAT_EQ(l.heading, 90.0f);
    EXPECT_FLOAT_EQ(l.speed, 20.0f);
    EXPECT_FLOAT_EQ(l.throttle, 100.0f);
    EXPECT_FLOAT_EQ(l.wind, 10.0f);
    EXPECT_FLOAT_EQ(l.windDirection, 0.0f);
    EXPECT_EQ(l.aids, (std::vector<std::string>{"rewind", "rescue"}));
    // Compared exactly, which works because 0.5 has an exact float value; the text writes it as
    // .50.
    EXPECT_EQ(l.timeScale, 0.5f);
    EXPECT_TRUE(l.Allows("rescue"));
    EXPECT_FALSE(l.Allows("time-scale"));
    // The assists are bits joined in one int. Their line comes after the goals in the text, so the
    // keys need not stand before them.
    EXPECT_EQ(l.assists, Assist::RUDDER | Assist::HEIGHT);
    ASSERT_EQ(l.goals.size(), 5u);

    const LessonGoal &climb = l.goals[0];
    EXPECT_EQ(climb.kind, LessonGoal::REACH);
    EXPECT_STREQ(climb.check.quantity->name, "height");
    EXPECT_EQ(climb.check.relation, LessonCheck::GREATER_EQUAL);
    EXPECT_FLOAT_EQ(climb.check.bound, 20.0f);
    EXPECT_EQ(climb.from.kind, LessonEvent::START);
    EXPECT_EQ(climb.to.kind, LessonEvent::CHECK);
    EXPECT_STREQ(climb.to.check.quantity->name, "time");
    EXPECT_EQ(climb.text, "Climb to 20 m, wings level");
    EXPECT_EQ(climb.line, 14);

    EXPECT_EQ(l.goals[1].from.kind, LessonEvent::LIFT_OFF);
    EXPECT_EQ(l.goals[2].kind, LessonGoal::AT);
    EXPECT_EQ(l.goals[2].from.kind, LessonEvent::TOUCHDOWN);
    EXPECT_TRUE(l.goals[2].check.perStall);
    // 1.3 times a stall speed of 10 m/s is 46.8 km/h.
    EXPECT_NEAR(l.goals[2].check.Bound(10.0f), 46.8f, 1e-3f);
    // The point is written as one word, 100,0, and its parts become the check's arguments; the
    // first is x.
    EXPECT_FLOAT_EQ(l.goals[3].check.args[0], 100.0f);
    EXPECT_EQ(l.goals[3].check.relation, LessonCheck::LESS);
    EXPECT_EQ(l.goals[3].to.kind, LessonEvent::RECOVERED);
    EXPECT_EQ(l.goals[4].check.relation, LessonCheck::WITHIN);
    // A goal whose phase runs to the end has no event of its own to close it.
    EXPECT_TRUE(l.goals[4].WaitsForEnd());
    // Both are 10 degrees from 270, inside the 15 allowed, one on each side.
    for (float h : {280.0f, 260.0f})
        EXPECT_TRUE(l.goals[4].check.Holds(h, 0.0f)) << h;
    // 5 is 95 degrees from 270 even by the shorter way round.
    EXPECT_FALSE(l.goals[4].check.Holds(5.0f, 0.0f));
    // A heading's within goes round the circle, a height's does not.
    const std::string north[] = {"heading", "within", "15", "of", "0"}, low[] = {"height", "within", "15", "of", "0"};
    LessonCheck heading, height;
    ASSERT_TRUE(LessonCheck::Parse(north, 5, heading, why)) << why;
    ASSERT_TRUE(LessonCheck::Parse(low, 5, height, why)) << why;
    // Against north, 355 and 5 are each 5 degrees off and 346 is 14, all within 15.
    for (float h : {355.0f, 5.0f, 346.0f})
        EXPECT_TRUE(heading.Holds(h, 0.0f)) << h;
    EXPECT_FALSE(heading.Holds(200.0f, 0.0f));
    // The same numbers as for the heading, but a height of 355 is 355 from 0.
    EXPECT_FALSE(height.Holds(355.0f, 0.0f));
}

TEST(LessonTest, AMinimalLessonTakesTheDefaults)
{
    Lesson l;
    int line = 0;
    std::string why;
    // The phase ends at a time and not at the end, because a lesson whose goals all wait for the
    // end is refused.
    ASSERT_TRUE(Lesson::Parse("title T\ngoal reach height >= 5 from start to time >= 9\n", l, line, why)) << why;
    EXPECT_FLOAT_EQ(l.position.y, 0.3f);
    EXPECT_FLOAT_EQ(l.heading, 270.0f);
    EXPECT_FLOAT_EQ(l.windDirection, 90.0f);
    EXPECT_TRUE(l.aids.empty());
    EXPECT_FALSE(l.Allows("rescue")) << "V does nothing in a lesson without the aid";
    EXPECT_EQ(l.assists, 0);
    EXPECT_TRUE(l.briefing.empty());
    EXPECT_TRUE(l.model.empty());
    EXPECT_EQ(l.thermals, Thermals::OFF);
}

// A lesson's model is one of the data's, by its name in any case; its thermals by their names.
TEST(LessonTest, NamesAModelOfTheDataAndItsThermals)
{
    // A model's name is looked up among the data's Def files, so the directory must be set before
    // the first Parse.
    plat::SetDataDir(VOLANTOR_DATA_DIR);
    const char kGoal[] = "goal reach height >= 5 from start to time >= 9\n";
    Lesson l;
    int line = 0;
    std::string why;
    EXPECT_TRUE(Lesson::Parse(std::string("title T\nmodel GLIDER\nthermals few\n") + kGoal, l, line, why)) << why;
    // The name is found in any case but kept as the lesson writes it.
    EXPECT_EQ(l.model, "GLIDER");
    EXPECT_EQ(l.thermals, Thermals::FEW);
    EXPECT_FALSE(Lesson::Parse(std::string("title T\nmodel jet\n") + kGoal, l, line, why));
    EXPECT_EQ(line, 2);
    // The message lists the models of the data, so adding or removing one there changes this text.
    EXPECT_NE(why.find("no model 'jet': the data has no Def/jet.def (the models are glider, sport and trainer)"),
              std::string::npos)
        << why;
    // Both names exist; what is refused is two of them on one line.
    EXPECT_FALSE(Lesson::Parse(std::string("title T\nmodel glider sport\n") + kGoal, l, line, why));
    EXPECT_EQ(line, 2);
    // Only EXPECT checks stand above, and these let the test run on after a failure, so this call
    // is reached whatever they find.
    plat::SetDataDir("");
}

// One damaged text and the refusal it must get. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct Damaged {
    const char *name;
    const char *text;
    int line;
    const char *why; // a part of the reason
};

// Empty because all that varies is in the parameter; it exists to give TEST_P a suite that takes a
// Damaged.
class DamagedLessonTest : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedLessonTest, IsRefusedWithItsLine)
{
    const Damaged &d = GetParam();
    Lesson l;
    int line = 0;
    std::string why;
    EXPECT_FALSE(Lesson::Parse(d.text, l, line, why));
    EXPECT_EQ(line, d.line) << why;
    // Only a part of the reason is looked for, so the words around it may change without touching
    // the table.
    EXPECT_NE(why.find(d.why), std::string::npos) << why;
}

// With "brief " before it this makes a line of 207 characters, over the 200 allowed. It is over
// the limit of a briefing line as well, but the length of the whole line is what gets reported.
const std::string kLong(201, 'x');
// The table keeps a bare pointer into this string, so it must be defined above the table, as
// globals of one file are set up in order, and must last as long as the tests run.
const std::string kLongLine = "title T\nbrief " + kLong + "\n";

const Damaged kDamaged[] = {
    {"MissingBound", "title T\ngoal hold bank <= from start to end\n", 2, "has no bound"},
    {"BoundNotANumber", "title T\ngoal hold bank <= steep from start to end\n", 2, "'steep' is no number"},
    {"UnknownQuantity", "title T\n\ngoal hold hieght <= 20 from start to end\n", 3, "unknown quantity 'hieght'"},
    {"UnknownRelation", "title T\ngoal hold bank =< 20 from start to end\n", 2, "unknown relation '=<'"},
    {"BadPhase", "title T\ngoal hold bank <= 20 from takeoff to end\n", 2, "the event 'takeoff'"},
    {"NoPhase", "title T\ngoal hold bank <= 20\n", 2, "wants '<check> from <event> to <event>'"},
    {"PhaseFromTheEnd", "title T\ngoal reach height >= 1 from end to end\n", 2, "cannot begin at the end"},
    {"AtACheck", "title T\ngoal at height>=5 sink <= 1\n", 2, "'at' wants a named event"},
    {"UnknownKind", "title T\ngoal keep bank <= 20 from start to end\n", 2, "begins with hold, reach or at"},
    {"WrongUnit", "title T\ngoal at touchdown sink <= 1 km/h\n", 2, "'km/h' is not a unit of sink"},
    {"StallBoundOnHeight", "title T\ngoal hold height <= 2 stall from start to end\n", 2, "not a unit of height"},
    {"WordAfterTheCheck", "title T\ngoal at touchdown sink <= 1 m/s gently\n", 2, "'gently' after the check"},
    {"PointMissing", "title T\ngoal hold distance-to <= 50 from start to end\n", 2, "wants x,z after it"},
    {"WithinWithoutOf", "title T\ngoal hold heading within 15 270 from start to end\n", 2, "'<number> of <number>'"},
    {"UnknownKey", "title T\nwindspeed 10\ngoal reach height >= 1 from start to end\n", 2, "unknown key 'windspeed'"},
    {"SecondTitle", "title T\ntitle U\n", 2, "a second title"},
    {"NoTitle", "goal reach height >= 1 from start to time >= 5\n", 1, "no title"},
    {"NoGoal", "title T\nbrief nothing to do\n", 2, "no goal"},
    {"OnlyEndGoals", "title T\ngoal hold bank <= 20 from start to end\n", 2, "every goal waits for the end"},
    {"HeadingOutOfRange", "title T\nheading 400\n", 2, "heading wants a number from 0 to 360"},
    {"WindTooStrong", "title T\nwind 80\n", 2, "wind wants a number from 0 to 50"},
    {"PositionUnderground", "title T\nposition 0 -1 0\n", 2, "position's y"},
    {"NotANumberHeading", "title T\nheading nan\n", 2, "heading wants a number"},
    {"UnknownAid", "title T\naids autopilot\n", 2, "unknown aid 'autopilot'"},
    {"TimeScaleNotOneOfThree", "title T\ntime-scale 0.3\n", 2, "time-scale wants 1, 0.5 or 0.25"},
    {"UnknownThermals", "title T\nthermals lots\n", 2, "thermals wants off, few or many, not 'lots'"},
    {"UnknownAssist", "title T\nassist aileron\n", 2, "unknown assist 'aileron'"},
    {"EmptyAssist", "title T\nassist\n", 2, "assist wants none or the channels' names"},
    {"NineBriefingLines",
     "title T\nbrief 1\nbrief 2\nbrief 3\nbrief 4\nbrief 5\nbrief 6\nbrief 7\nbrief 8\nbrief 9\n", 10,
     "more than 8 briefing lines"},
    {"LongBriefingLine",
     "title T\nbrief 1234567890123456789012345678901234567890123456789012345678901234567890123\n", 2,
     "1 to 72 characters"},
    {"LineTooLong", kLongLine.c_str(), 2, "longer than 200 characters"},
    {"EmptyGoalText", "title T\ngoal reach height >= 1 from start to end |\n", 2, "a goal's text"},
};

// Names each test after its row instead of its index, so that a failure tells which text it was.
INSTANTIATE_TEST_SUITE_P(Files, DamagedLessonTest, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<Damaged> &info) { return std::string(info.param.name); });

TEST(LessonTest, TooManyLinesAndGoalsAreRefused)
{
    std::string goals = "title T\n";
    for (int i = 0; i < 17; ++i)
        goals += "goal reach height >= 1 from start to end\n";
    Lesson l;
    int line = 0;
    std::string why;
    EXPECT_FALSE(Lesson::Parse(goals, l, line, why));
    EXPECT_EQ(line, 18);
    EXPECT_NE(why.find("more than 16 goals"), std::string::npos) << why;
    std::string lines = "title T\n";
    // With the title this makes 71 lines, and the reader stops at the first one over 64. The
    // repeated wind is not itself refused, unlike a second title, so it can fill the lines.
    for (int i = 0; i < 70; ++i)
        lines += "wind 1\n";
    EXPECT_FALSE(Lesson::Parse(lines, l, line, why));
    EXPECT_EQ(line, 65);
    EXPECT_NE(why.find("more than 64 lines"), std::string::npos) << why;
}

} // namespace
