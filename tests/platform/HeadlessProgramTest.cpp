// How a headless run of the program ends: its limits, a script's quit, the safety stop and a
// malformed script.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char *const kFarewellStart = "See you soon at:";

TEST(HeadlessProgramTest, Ends)
{
    struct Case {
        const char *what;
        std::vector<std::string> args;
        const char *script; // written to run.script when not null
        int status;
        const char *inErr;  // a part of standard error ("" for none expected)
        bool farewell;
    } cases[] = {
        {"seconds limit", {"--seconds", "2"}, nullptr, 0, "", true},
        {"script quit", {}, "1.5 key tap 0x1c # fly\n3 quit\n", 0, "", true},
        {"safety stop", {"--dt", "1"}, nullptr, 2, "600 simulated seconds", false},
        {"malformed script", {}, "1 key tap 28\n\n2 joystick axis 7 100\n", 1, "run.script:3: the joystick axis \"7\" is not 0-3",
         false},
        {"missing script", {"--script", "absent.script"}, nullptr, 1, "cannot read the script absent.script", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        std::vector<std::string> args = {"--headless", "--data", VOLANTOR_DATA_DIR};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.script) {
            run.WriteFile("run.script", c.script);
            args.insert(args.end(), {"--script", "run.script"});
        }
        ProgramResult r = run.Run(args, 120);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        if (*c.inErr) {
            EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        EXPECT_EQ(r.out.find(kFarewellStart) != std::string::npos, c.farewell) << r.out;
    }
}

} // namespace
