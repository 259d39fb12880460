/*
 * Checks how names of data files and the folders that hold them are turned into real paths. One
 * fixture fills a temporary data directory with mixed-case names and looks them up in other
 * spellings. The other works in an empty current directory and adds files step by step, so that
 * each check shows which place wins at that stage; the order of its steps therefore matters.
 */
#include "platform/DataFiles.h"

#include "support/InputTestDir.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "Def");
        fs::create_directories(dir / "fig");
        std::ofstream(dir / "Def" / "Trainer.def") << "x";
        std::ofstream(dir / "fig" / "TREE.fig") << "y";
        plat::SetDataDir(dir.string());
    }
    void TearDown() override { plat::SetDataDir(""); }
    TempDir temp;
    // Refers into temp, so it has to be declared after it: members are constructed in the order of
    // their declaration.
    const fs::path &dir = temp.Path();
};

TEST_F(DataPathTest, BackslashNamesMatchComponentsWithoutRegardToCase)
{
    struct Case {
        const char *name;
        // Spelled as on the disk, since the resolved path must carry the real names and not those
        // asked for.
        fs::path expected;
    } cases[] = {
        {"Def\\Trainer.def", fs::path("Def") / "Trainer.def"},
        {"DEF\\TRAINER.DEF", fs::path("Def") / "Trainer.def"},
        {"FIG\\Tree.FIG", fs::path("fig") / "TREE.fig"},
        {"def/trainer.def", fs::path("Def") / "Trainer.def"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::ResolveDataPath(c.name), (dir / c.expected).string()) << c.name;
        std::string why;
        FILE *fp = plat::OpenDataFile(c.name, 1 << 20, why);
        EXPECT_NE(fp, nullptr) << c.name;
        // A failed EXPECT does not end the test, and fclose must not be given a null pointer.
        if (fp)
            std::fclose(fp);
    }
}

TEST_F(DataPathTest, MissingFileFailsToOpen)
{
    std::string why;
    EXPECT_EQ(plat::OpenDataFile("Def\\Missing.def", 1 << 20, why), nullptr);
    EXPECT_EQ(plat::OpenDataFile("Nowhere\\Trainer.def", 1 << 20, why), nullptr);
    EXPECT_EQ(why, "") << "a missing file is no error of its own";
}

// A directory of the test's own as the current directory, and XDG_CONFIG_HOME inside it, a folder
// that does not exist yet, as on a new account.
class WorkingDirTest : public ::testing::Test {
protected:
    testinput::InputTestDir dir;
};

TEST_F(WorkingDirTest, DataDirectoryIsTheOptionElseTheCurrentDirectoryElseTheShippedData)
{
    // Nothing here: the installed or the source tree's data, which holds Def/General.def.
    std::string fallback = plat::FindDataDir("");
    EXPECT_NE(fallback, ".");
    EXPECT_TRUE(fs::exists(fs::path(fallback) / "Def" / "General.def")) << fallback;

    fs::create_directories("DEF");
    EXPECT_EQ(plat::FindDataDir(""), fallback) << "a Def folder without General.def is not the data";
    std::ofstream("DEF/general.DEF") << "}\n";
    EXPECT_EQ(plat::FindDataDir(""), ".") << "components match without regard to case";
    // The option wins even though the current directory now holds data that would be found.
    EXPECT_EQ(plat::FindDataDir("/elsewhere"), "/elsewhere") << "--data comes first";
}

TEST_F(WorkingDirTest, CalibrationFileIsInTheCurrentDirectoryElseInTheConfigurationFolder)
{
    const std::string config = (dir.path / "config" / "volantor").string();
    EXPECT_EQ(plat::CalibrationReadPath(), config + "/joystick.cal");
    // Asking for the path to read must not create the folder; saving does that.
    EXPECT_FALSE(fs::exists(config));
    EXPECT_EQ(plat::CalibrationWritePath(), config + "/joystick.cal");
    std::string why;
    ASSERT_TRUE(plat::SaveCalibration(std::string(32, 'c'), why)) << why;
    EXPECT_TRUE(fs::is_regular_file(config + "/joystick.cal")) << "the folder is made for the new file";

    // The file saved above still exists, so this shows that one in the current directory takes
    // precedence for reading and for writing.
    std::ofstream("joystick.cal") << "x";
    EXPECT_EQ(plat::CalibrationReadPath(), "joystick.cal");
    EXPECT_EQ(plat::CalibrationWritePath(), "joystick.cal");
}

} // namespace
