// The program reads Def\General.def at the end of its start-up: a name its empty table does not
// hold ends the program with status 1 and the reader's report; without the file the directory is
// not taken for a data directory at all.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A copy of the shipped data inside the run's own directory, with General.def replaced (or
// removed when text is null).
std::string DataWithGeneralDef(const ProgramRun &run, const char *text)
{
    std::string dir = run.Path("data");
    fs::copy(VOLANTOR_DATA_DIR, dir, fs::copy_options::recursive);
    fs::remove(fs::path(dir) / "Def" / "General.def");
    if (text != nullptr)
        run.WriteFile("data/Def/General.def", text);
    return dir;
}

TEST(GeneralDefRunTest, UnknownNameIsReportedWithItsLine)
{
    struct Case {
        const char *name;
        const char *text;
        const char *report;
    } cases[] = {
        {"DOS line ends", "// General settings\r\nfMass 1\r\n}\r\n",
         "Variable 'fMass' not valid\nError in file <Def\\General.def>   line 1\n"},
        {"Unix line ends", "// General settings //\n// more\nbogus\n}\n",
         "Variable 'bogus' not valid\nError in file <Def\\General.def>   line 3\n"},
    };
    for (const Case &c : cases) {
        ProgramRun run;
        std::string data = DataWithGeneralDef(run, c.text);
        ProgramResult r = run.Run({"--headless", "--frames", "30", "--data", data});
        EXPECT_EQ(r.status, 1) << c.name << r.out << r.err;
        EXPECT_NE(r.out.find(c.report), std::string::npos) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out.find("See you soon"), std::string::npos) << c.name;
    }
}

// A data directory without Def/General.def is no data directory: one line says so, with the
// directory as it was given.
TEST(GeneralDefRunTest, DirectoryWithoutTheFileIsNoDataDirectory)
{
    ProgramRun run;
    std::string data = DataWithGeneralDef(run, nullptr);
    const std::string dirs[] = {data, run.Path("no-such-folder"), run.Dir()};
    for (const std::string &dir : dirs) {
        ProgramResult r = run.Run({"--headless", "--frames", "30", "--data", dir});
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_EQ(r.out, "No data directory <" + dir + ">: Def\\General.def was not found\n");
    }
    // A folder in place of the file is no file either.
    fs::create_directory(fs::path(data) / "Def" / "General.def");
    ProgramResult r = run.Run({"--headless", "--frames", "30", "--data", data});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Def\\General.def was not found"), std::string::npos) << r.out;
}

TEST(GeneralDefRunTest, ShippedFileReadsAndTheProgramRuns)
{
    ProgramRun run;
    ProgramResult r = run.Run({"--headless", "--frames", "30", "--data", VOLANTOR_DATA_DIR});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("Error in file"), std::string::npos) << r.out;
}

} // namespace
