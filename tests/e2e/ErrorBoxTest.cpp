// A fatal end started from a desktop: with --error-box the program's last lines wait in a message
// box until it is answered, and the program then ends with its status; without the option the same
// end under the same display waits for nothing.
#include "support/ProgramProcess.h"
#include "support/XWindow.h"
#include "support/XvfbTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ErrorBoxTest : public XvfbTest {};

TEST_F(ErrorBoxTest, AFatalDataErrorWaitsInABoxOnlyWithTheOption)
{
    fs::copy(VOLANTOR_DATA_DIR, run.Path("data"), fs::copy_options::recursive);
    run.WriteFile("data/Def/Trainer.def", "garbage {\n");
    for (bool box : {true, false}) {
        SCOPED_TRACE(box ? "--error-box" : "without --error-box");
        std::vector<std::string> args = {"--data", "data"};
        if (box)
            args.push_back("--error-box");
        ProgramProcess p(run.Dir(), args, Environment());
        ASSERT_TRUE(p.Started());
        if (!box) {
            ASSERT_TRUE(p.Wait(30));
            EXPECT_EQ(p.Status(), 1) << p.Out() << p.Err();
            continue;
        }
        unsigned long window = xwin::FindWindow(x->Display(), "Volantor error", 30);
        ASSERT_NE(window, 0u) << p.Out() << p.Err();
        EXPECT_FALSE(p.Wait(1)) << "the program ended before its box was answered";
        ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
        ASSERT_TRUE(p.Wait(30));
        EXPECT_EQ(p.Status(), 1);
        // The box's message also went to the terminal as before.
        EXPECT_NE(p.Out().find("Error in file <Def\\Trainer.def>"), std::string::npos) << p.Out();
    }
}

} // namespace
