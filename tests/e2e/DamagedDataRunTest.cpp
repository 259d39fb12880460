// The real program, headless, on a copy of the shipped data with one file under Def/, Fig/ or
// Aerofoil/ damaged: every run either starts and flies a few frames as usual (the damaged file
// still reads as valid) or ends with a message naming the file and status 1. Never a signal, and
// nothing is written into the data folder. One test case for each file and kind of damage, so
// that ctest spreads the table over its jobs.
#include "support/FileText.h"
#include "support/ProgramRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Truncated, Garbage, Folder, Unreadable, HugeCount };

const char *DamageName(Damage d)
{
    switch (d) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Truncated: return "Truncated";
    case Damage::Garbage: return "Garbage";
    case Damage::Folder: return "Folder";
    case Damage::Unreadable: return "Unreadable";
    case Damage::HugeCount: return "HugeCount";
    }
    return "";
}

// The files the table damages: every file under Def/, Fig/ and Aerofoil/ of the shipped data, as
// paths relative to the data directory ("Fig/Tank.fig").
std::vector<std::string> DataFiles()
{
    std::vector<std::string> files;
    for (const char *folder : {"Def", "Fig", "Aerofoil"})
        for (const fs::directory_entry &e : fs::directory_iterator(fs::path(VOLANTOR_DATA_DIR) / folder))
            if (e.is_regular_file())
                files.push_back(std::string(folder) + "/" + e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

void WriteText(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

std::string Lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every number word after which the reader allocates or loops: the counts of a figure file,
// else the first number of the file.
std::vector<std::string> WithHugeCounts(const std::string &text, bool bFigure)
{
    const std::string huge = "99999999999";
    std::vector<std::string> variants;
    std::string upper = text;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (bFigure) {
        for (const char *word : {"POINTS ", "LINES ", "COLORS "}) {
            for (size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1)) {
                const size_t num = at + std::string(word).size();
                if (num < upper.size() && std::isdigit(static_cast<unsigned char>(upper[num]))) {
                    const size_t end = upper.find_first_not_of("0123456789", num);
                    variants.push_back(text.substr(0, num) + huge + text.substr(end));
                    break;
                }
            }
        }
    } else {
        // The first number that is a whole word of its own (a value of the file).
        for (size_t at = 0; at < text.size(); ++at) {
            const bool bStart = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
            if (bStart && std::isdigit(static_cast<unsigned char>(text[at]))) {
                size_t end = text.find_first_of(" \t\r\n", at);
                end = end == std::string::npos ? text.size() : end;
                variants.push_back(text.substr(0, at) + huge + text.substr(end));
                variants.push_back(text.substr(0, at) + "1e39" + text.substr(end));
                break;
            }
        }
    }
    return variants;
}

// What the data folder holds: each entry with its kind, size and modification time.
std::map<std::string, std::string> Listing(const fs::path &dir)
{
    std::map<std::string, std::string> listing;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        listing[fs::relative(e.path(), dir).string()] = std::to_string(st.st_mode) + " " +
                                                        std::to_string(st.st_size) + " " +
                                                        std::to_string(st.st_mtim.tv_sec) + "." +
                                                        std::to_string(st.st_mtim.tv_nsec);
    }
    return listing;
}

bool HasSetpriv()
{
    for (const char *dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/local/bin"})
        if (::access((std::string(dir) + "/setpriv").c_str(), X_OK) == 0)
            return true;
    return false;
}

// The command prefix that runs the program as the unprivileged user "nobody".
const std::vector<std::string> kAsNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

// Lets the unprivileged user into the run's folder (mkdtemp makes it the owner's alone).
void OpenToEveryone(const std::string &dir)
{
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

struct Row {
    std::string file;
    Damage damage;
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.file << " " << DamageName(row.damage); }

class DamagedDataRunTest : public ::testing::TestWithParam<Row> {
protected:
    // The damaged texts of this row (one run each); empty for the damages that are no text.
    std::vector<std::string> Texts(const std::string &shipped) const
    {
        const Row &row = GetParam();
        std::vector<std::string> texts;
        switch (row.damage) {
        case Damage::Empty:
            texts.push_back("");
            break;
        case Damage::Truncated:
            for (size_t at : {size_t(1), shipped.size() / 4, shipped.size() / 2, shipped.size() * 3 / 4,
                              shipped.size() - 1})
                texts.push_back(shipped.substr(0, at));
            break;
        case Damage::Garbage:
            for (unsigned seed : {1u, 2u, 3u}) {
                std::mt19937 random(seed);
                std::string bytes(shipped.size(), '\0');
                for (char &c : bytes)
                    c = static_cast<char>(random() & 0xFF);
                texts.push_back(bytes);
            }
            break;
        case Damage::HugeCount:
            texts = WithHugeCounts(shipped, fs::path(row.file).extension() == ".fig");
            break;
        default:
            break;
        }
        return texts;
    }

    // Runs the program on the data as it is now and checks how the run ended.
    int RunAndCheck(ProgramRun &run, const fs::path &data, const std::string &what, bool bUnprivileged)
    {
        const Row &row = GetParam();
        const std::map<std::string, std::string> before = Listing(data);
        std::vector<std::string> prefix;
        if (bUnprivileged && ::geteuid() == 0) // an ordinary user cannot read a file of mode 000 already
            prefix = kAsNobody;
        // Start a flight at once and fly a few frames of it.
        ProgramResult r = run.Run({"--headless", "--data", data.string(), "--script", "fly.script", "--frames", "40"},
                                  60, {}, prefix);
        SCOPED_TRACE(row.file + " " + what + "\n" + r.out.substr(r.out.size() > 600 ? r.out.size() - 600 : 0) +
                     "\n" + r.err.substr(0, 600));
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.signal, 0);
        const std::string out = Lower(r.out + r.err);
        std::string dosName = Lower(row.file), unixName = Lower(row.file);
        std::replace(dosName.begin(), dosName.end(), '/', '\\');
        if (r.status == 0) {
            EXPECT_NE(r.out.find("See you soon at: "), std::string::npos) << "a normal start ends as usual";
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(out.find(dosName) != std::string::npos || out.find(unixName) != std::string::npos)
                << "the message names the file";
        }
        EXPECT_EQ(Listing(data), before) << "nothing is written into the data folder";
        return r.status;
    }
};

TEST_P(DamagedDataRunTest, EndsNormallyOrWithAMessageNamingTheFile)
{
    const Row &row = GetParam();
    const bool bUnprivileged = row.damage == Damage::Unreadable;
    if (bUnprivileged && ::geteuid() == 0 && !HasSetpriv())
        GTEST_SKIP() << "setpriv is not installed: the unreadable-file rows need it to run the program as an "
                        "unprivileged user (tests run as root, who reads a file of mode 000)";

    ProgramRun run;
    run.WriteFile("fly.script", "0.05 key tap 0x1c\n");
    const fs::path data = run.Path("data");
    fs::copy(VOLANTOR_DATA_DIR, data, fs::copy_options::recursive);
    const fs::path target = data / row.file;
    const std::string shipped = ReadText(target);
    if (bUnprivileged)
        OpenToEveryone(run.Dir()); // the user reaches the program and the data, all but the file

    switch (row.damage) {
    case Damage::Missing:
        fs::remove(target);
        RunAndCheck(run, data, "missing", false);
        break;
    case Damage::Folder:
        fs::remove(target);
        fs::create_directory(target);
        RunAndCheck(run, data, "a folder in its place", false);
        break;
    case Damage::Unreadable:
        fs::permissions(target, fs::perms::none);
        // Every file of the table is read at start-up: the unreadable one must stop it.
        EXPECT_EQ(RunAndCheck(run, data, "mode 000", true), 1) << "the file was read in spite of mode 000";
        break;
    default: {
        const std::vector<std::string> texts = Texts(shipped);
        ASSERT_FALSE(texts.empty());
        for (size_t i = 0; i < texts.size(); ++i) {
            WriteText(target, texts[i]);
            RunAndCheck(run, data, std::string(DamageName(row.damage)) + " #" + std::to_string(i), false);
        }
    }
    }
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const std::string &file : DataFiles()) {
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage, Damage::Folder,
                         Damage::Unreadable})
            rows.push_back({file, d});
        // A file without a count or number (General.def) has no huge count to give.
        if (!WithHugeCounts(ReadText(fs::path(VOLANTOR_DATA_DIR) / file), fs::path(file).extension() == ".fig").empty())
            rows.push_back({file, Damage::HugeCount});
    }
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row> &info)
{
    std::string s = info.param.file + "_" + DamageName(info.param.damage);
    for (char &c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataRunTest, ::testing::ValuesIn(Rows()), RowName);

// joystick.cal in the configuration folder keeps its own rules: missing (or unreadable, or a
// folder) means a calibration, a short file fills the leading fields; none of them stops the start.
TEST(DamagedCalibrationRunTest, EveryDamageStartsNormally)
{
    const fs::path fixture = fs::path(VOLANTOR_FIXTURES) / "input" / "joystick.cal";
    const std::string shipped = ReadText(fixture);
    const bool bRoot = ::geteuid() == 0;
    for (const char *how : {"missing", "empty", "short", "garbage", "folder", "unreadable"}) {
        const bool bUnprivileged = std::string(how) == "unreadable" && bRoot;
        if (bUnprivileged && !HasSetpriv()) {
            std::printf("setpriv is not installed: the unreadable joystick.cal is left out\n");
            continue;
        }
        ProgramRun run;
        run.WriteFile("fly.script", "0.05 key tap 0x1c\n");
        const fs::path cal = run.Path("config/volantor/joystick.cal");
        const std::string name = how;
        if (name == "missing" || name == "folder")
            fs::remove(cal);
        if (name == "folder")
            fs::create_directory(cal);
        if (name == "empty")
            WriteText(cal, "");
        if (name == "short")
            WriteText(cal, shipped.substr(0, 10));
        if (name == "garbage")
            WriteText(cal, std::string(32, '\xA5'));
        if (name == "unreadable")
            fs::permissions(cal, fs::perms::none);
        OpenToEveryone(run.Dir());
        const std::vector<std::string> prefix = bUnprivileged ? kAsNobody : std::vector<std::string>{};
        const std::map<std::string, std::string> before = Listing(VOLANTOR_DATA_DIR);
        ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script", "--frames", "40"},
                                  60, {}, prefix);
        EXPECT_EQ(r.signal, 0) << how;
        EXPECT_EQ(r.status, 0) << how << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("See you soon at: "), std::string::npos) << how;
        EXPECT_EQ(Listing(VOLANTOR_DATA_DIR), before) << how;
    }
}

// --diagnose input builds the same objects and reads the same files: a damaged figure ends it the
// same way.
TEST(DamagedDataDiagnoseTest, InputDiagnosticEndsWithTheFigureMessage)
{
    ProgramRun run;
    const fs::path data = run.Path("data");
    fs::copy(VOLANTOR_DATA_DIR, data, fs::copy_options::recursive);
    WriteText(data / "Fig" / "Tank.fig", "");
    ProgramResult r = run.Run({"--headless", "--data", data.string(), "--diagnose", "input", "--frames", "20"});
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("Error in file <Fig\\Tank.fig>"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("No Lines or Points have been read"), std::string::npos) << r.out;
}

} // namespace
