// The logbook's lines: written with their seven fields, read back with damaged lines skipped,
// and summed into the totals and the lessons' best results.
#include "sim/Logbook.h"

#include <gtest/gtest.h>

namespace {

// Fields are split at commas and entries at line feeds, so neither may survive inside a field: a
// comma becomes a semicolon and a line feed a space.
TEST(LogbookTest, ALineReadsBackAsWrittenWithoutCommasInItsFields)
{
    Logbook::Line l;
    l.date = "2026-03-01 14:05";
    l.flight = "lesson 01-TakeOff";
    l.result = "failed";
    // Written with one decimal, so 31.44 comes back as 31.4, which is what the check on the parsed
    // line expects.
    l.seconds = 31.44;
    l.landings = 1;
    l.crashes = 1;
    l.values = "Climb to 20 m, wings level: best 12.0 m; Bank 38 deg > 20 deg\nat 14 m height";
    const std::string text = Logbook::Format(l);
    EXPECT_EQ(text, "2026-03-01 14:05,lesson 01-TakeOff,failed,31.4,1,1,Climb to 20 m; wings level: best 12.0 m; "
                    "Bank 38 deg > 20 deg at 14 m height\n");
    int skipped = 0;
    // The header ahead of the entry counts neither as a line nor as skipped.
    const auto lines = Logbook::Parse(std::string(Logbook::kHeader) + "\n" + text, skipped);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(lines[0].flight, "lesson 01-TakeOff");
    EXPECT_DOUBLE_EQ(lines[0].seconds, 31.4);
    EXPECT_EQ(lines[0].landings, 1);
}

TEST(LogbookTest, DamagedLinesAreSkippedAndCounted)
{
    // Seven lines must be skipped: the negative length, nan, x as a count, five fields, eight
    // fields, the empty date and the line longer than kMaxLine. The blank line is not counted, and
    // CR LF endings, an empty last field and a missing final line feed are accepted.
    const std::string text = std::string(Logbook::kHeader) +
                             "\r\n"
                             "2026-03-01 14:05,free flight,flown,95.0,2,0,highest 62 m\r\n"
                             "2026-03-01 14:06,free flight,flown,-3,0,0,a negative length\n"
                             "2026-03-01 14:07,free flight,flown,nan,0,0,no number\n"
                             "2026-03-01 14:08,free flight,flown,12,x,0,no count\n"
                             "2026-03-01 14:09,free flight,flown,12,0\n"
                             "2026-03-01 14:09,free flight,flown,12,0,0,an,eighth field\n"
                             ",free flight,flown,12,0,0,no date\n"
                             "\n"
                             "2026-03-01 14:10,lesson 05-Stall,passed,40,0,0," +
                             std::string(Logbook::kMaxLine, 'x') + "\n" +
                             "2026-03-01 14:11,lesson 01-TakeOff,passed,30,0,0,\n"
                             "2026-03-01 14:12,lesson 01-TakeOff,failed,20,0,1,crashed\n"
                             "2026-03-01 14:13,lesson 03-Landing,failed,20,1,0,hard";
    int skipped = 0;
    const auto lines = Logbook::Parse(text, skipped);
    EXPECT_EQ(skipped, 7);
    ASSERT_EQ(lines.size(), 4u);
    const Logbook::Totals t = Logbook::Sum(lines);
    EXPECT_EQ(t.flights, 4);
    // Only the four kept lines are summed: 165 s make about 0.0458 h, and landings 2 + 0 + 0 + 1
    // give 3.
    EXPECT_NEAR(t.hours, (95.0 + 30 + 20 + 20) / 3600.0, 1e-9);
    EXPECT_EQ(t.landings, 3);
    EXPECT_EQ(t.crashes, 1);
    EXPECT_EQ(t.lessonsPassed, 1);
    // The earlier pass outlasts the failed try logged after it.
    EXPECT_EQ(Logbook::Best(lines, "lesson 01-TakeOff"), "passed");
    EXPECT_EQ(Logbook::Best(lines, "lesson 03-Landing"), "failed");
    EXPECT_EQ(Logbook::Best(lines, "lesson 05-Stall"), "") << "its line was too long";
}

} // namespace
