// The touchdown report's grade at the edges of its limits, and its lines.
#include "sim/TouchdownReport.h"

#include <gtest/gtest.h>

namespace {

// The cases sit on both sides of each limit: a sink of 0.6 is still good and 0.61 firm, 1.2 firm
// and 1.21 hard. A bounce of 0.1 alone makes a soft landing firm, and 0.3 gives BOUNCED whatever
// the sink.
TEST(TouchdownReportTest, GradeAtItsLimits)
{
    struct Case {
        float sink, bounce;
        TouchdownReport::Grade grade;
    } cases[] = {
        {0.6f, 0.099f, TouchdownReport::GOOD},    {0.61f, 0.0f, TouchdownReport::FIRM},
        {0.3f, 0.1f, TouchdownReport::FIRM},      {1.2f, 0.2f, TouchdownReport::FIRM},
        {1.21f, 0.0f, TouchdownReport::HARD},     {2.5f, 0.29f, TouchdownReport::HARD},
        {0.2f, 0.3f, TouchdownReport::BOUNCED},   {2.5f, 0.8f, TouchdownReport::BOUNCED},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TouchdownReport::GradeOf(c.sink, c.bounce), c.grade) << c.sink << " " << c.bounce;
}

TEST(TouchdownReportTest, LinesSayTheValues)
{
    TouchdownReport r;
    r.clock = 27.35;
    r.sink = 0.43f;
    r.speed = 38.24f;
    r.centreLine = 1.214f;
    r.threshold = -0.2f;
    r.bounce = 0.052f;
    // Text rounds more coarsely than Line: a threshold of -0.2 shows as +0, not -0.
    EXPECT_EQ(r.Text(), "sink 0.4 m/s  38 km/h  centre line 1.2 m  threshold +0 m  bounce 0.05 m");
    EXPECT_EQ(r.Line(), "touchdown at 27.350000 s: Good, sink 0.43 m/s, speed 38.2 km/h, centre line 1.21 m, "
                        "threshold -0.2 m, bounce 0.052 m");
}

} // namespace
