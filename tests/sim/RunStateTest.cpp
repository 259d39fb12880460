// Two runs of the program in one process, as a flight is run again in one process: the second
// starts on the state the first started on, so it writes the same trace and shows the same pages
// (the step measured afresh from the clock, the view circling behind the menus from its start,
// the tanks put out with J in their places).
#include "platform/Options.h"
#include "support/InProcessRun.h"
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunStateTest, ASecondRunInOneProcessFliesAsTheFirst)
{
    ProgramRun run;
    run.WriteFile("flight.script", "1.5 key tap ENTER\n" // the menus first, then the flight
                                   "2.0 key tap J\n"
                                   "2.2 key tap J\n"
                                   "2.5 key down Q\n"
                                   "4.0 key up Q\n"
                                   "6.0 key tap ESC\n" +
                                       ExitSimulatorAt(7.0));
    const long kPages[] = {60, 200, 380};
    for (const char *name : {"first", "second"}) {
        SCOPED_TRACE(name);
        plat::Options o;
        o.script = run.Path("flight.script");
        o.trace = run.Path(std::string(name) + ".csv");
        for (long page : kPages)
            o.screenshots.push_back({page, run.Path(std::string(name) + "-" + std::to_string(page) + ".png")});
        ASSERT_EQ(RunInThisProcess(run, o), 0);
    }
    const std::string first = run.ReadFile("first.csv");
    ASSERT_GT(first.size(), 10000u);
    EXPECT_EQ(run.ReadFile("second.csv"), first) << "the second run's trace differs from the first's";
    for (long page : kPages) {
        SCOPED_TRACE(page);
        const std::string shot = run.ReadFile("first-" + std::to_string(page) + ".png");
        ASSERT_GT(shot.size(), 100u);
        EXPECT_EQ(run.ReadFile("second-" + std::to_string(page) + ".png"), shot);
    }
}

} // namespace
