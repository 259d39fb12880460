#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("volantor-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Def");
        fs::create_directories(dir / "fig");
        std::ofstream(dir / "Def" / "Trainer.def") << "x";
        std::ofstream(dir / "fig" / "TREE.fig") << "y";
        plat::SetDataDir(dir.string());
    }
    void TearDown() override
    {
        plat::SetDataDir("");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(DataPathTest, BackslashNamesMatchComponentsWithoutRegardToCase)
{
    struct Case {
        const char *name;
        fs::path expected;
    } cases[] = {
        {"Def\\Trainer.def", fs::path("Def") / "Trainer.def"},
        {"DEF\\TRAINER.DEF", fs::path("Def") / "Trainer.def"},
        {"FIG\\Tree.FIG", fs::path("fig") / "TREE.fig"},
        {"def/trainer.def", fs::path("Def") / "Trainer.def"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::ResolveDataPath(c.name), (dir / c.expected).string()) << c.name;
        FILE *fp = plat::OpenDataFile(c.name, "rb");
        EXPECT_NE(fp, nullptr) << c.name;
        if (fp)
            std::fclose(fp);
    }
}

TEST_F(DataPathTest, MissingFileFailsToOpen)
{
    EXPECT_EQ(plat::OpenDataFile("Def\\Missing.def", "rb"), nullptr);
    EXPECT_EQ(plat::OpenDataFile("Nowhere\\Trainer.def", "rb"), nullptr);
}

} // namespace
