// The real program, headless, on a copy of the shipped data with one file under Def/, Fig/,
// Aerofoil/ or Lessons/ damaged, flying the model whose file it is (--model: the model whose
// definition file it is or names; the trainer for the others): every run either starts and flies a
// few frames as usual (the damaged file still reads as valid) or ends with a message naming the
// file and status 1. A FIFO, a device or
// a file past its limit in its place, and a part of the model placed far from it, always end so,
// saying why. Never a signal or a hang, and nothing is written into the data folder. One test case for each file and kind of damage, so
// that ctest spreads the table over its jobs.
#include "support/FileText.h"
#include "support/ProgramRun.h"
#include "support/Unprivileged.h"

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

enum class Damage { Missing, Empty, Truncated, Garbage, Folder, Unreadable, HugeCount, Fifo, Device, Oversize, FarPosition };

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
    case Damage::Fifo: return "Fifo";
    case Damage::Device: return "Device";
    case Damage::Oversize: return "Oversize";
    case Damage::FarPosition: return "FarPosition";
    }
    return "";
}

// The files the table damages: every file under Def/, Fig/, Aerofoil/ and Lessons/ of the shipped
// data, as paths relative to the data directory ("Fig/Tank.fig").
std::vector<std::string> DataFiles()
{
    std::vector<std::string> files;
    for (const char *folder : {"Def", "Fig", "Aerofoil", "Lessons"})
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

// Every place of a part (Thrust.vPos and each wing's vPos) moved 99999999999 m along x. (The
// poses' Start.vPos and F8.vPos are places over the field, not parts.)
std::vector<std::string> WithFarPositions(const std::string &text)
{
    std::vector<std::string> variants;
    std::string upper = text;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (size_t at = upper.find("VPOS"); at != std::string::npos; at = upper.find("VPOS", at + 1)) {
        const size_t value = upper.find_first_not_of(" \t", at + 4);
        if (value == std::string::npos || value == at + 4)
            continue;
        if ((at >= 6 && upper.compare(at - 6, 6, "START.") == 0) || (at >= 3 && upper.compare(at - 3, 3, "F8.") == 0))
            continue;
        const size_t comma = text.find(',', value);
        if (comma == std::string::npos)
            continue;
        variants.push_back(text.substr(0, value) + "99999999999" + text.substr(comma));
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

// The model a data file belongs to ("" for the trainer's and the shared files): the model whose
// definition file it is, or whose definition file names it.
std::string ModelOf(const std::string &file)
{
    const std::string name = Lower(fs::path(file).filename().string());
    for (const fs::directory_entry &e : fs::directory_iterator(fs::path(VOLANTOR_DATA_DIR) / "Def")) {
        const std::string model = e.path().stem().string();
        if (Lower(model) == "general" || Lower(model) == "trainer" || e.path().extension() != ".def")
            continue;
        if (Lower(e.path().filename().string()) == name)
            return model;
        // Named as a file of a folder: "Aerofoil\\GliderFin.dat" (not Fin.dat).
        const std::string text = Lower(ReadText(e.path()));
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            if (at > 0 && (text[at - 1] == '\\' || text[at - 1] == '/'))
                return model;
    }
    return "";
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
        case Damage::Oversize:
            // Still a valid file as the tokenizer reads it, only past its kind's limit.
            texts.push_back(shipped + std::string(1u << 20, ' '));
            break;
        case Damage::FarPosition:
            texts = WithFarPositions(shipped);
            break;
        default:
            break;
        }
        return texts;
    }

    // Runs the program on the data as it is now and checks how the run ended; with mustSay, it
    // must end with status 1 and say that too.
    int RunAndCheck(ProgramRun &run, const fs::path &data, const std::string &what, bool bUnprivileged,
                    const char *mustSay = nullptr)
    {
        const Row &row = GetParam();
        const std::map<std::string, std::string> before = Listing(data);
        std::vector<std::string> prefix;
        if (bUnprivileged && ::geteuid() == 0) // an ordinary user cannot read a file of mode 000 already
            prefix = kAsNobody;
        // Start a flight at once and fly a few frames of it.
        std::vector<std::string> args = {"--headless", "--data", data.string(), "--script", "fly.script", "--frames", "40"};
        // A model whose definition file is gone (or a folder) is no longer listed: the trainer flies.
        const bool bModelGone = (row.damage == Damage::Missing || row.damage == Damage::Folder) &&
                                fs::path(row.file).extension() == ".def";
        const std::string model = bModelGone ? "" : ModelOf(row.file);
        if (!model.empty())
            args.insert(args.end(), {"--model", model});
        ProgramResult r = run.Run(args, 30, {}, prefix);
        SCOPED_TRACE(row.file + " " + what + "\n" + r.out.substr(r.out.size() > 600 ? r.out.size() - 600 : 0) +
                     "\n" + r.err.substr(0, 600));
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.signal, 0);
        const std::string out = Lower(r.out + r.err);
        std::string dosName = Lower(row.file), unixName = Lower(row.file);
        std::replace(dosName.begin(), dosName.end(), '/', '\\');
        if (mustSay) {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.out.find(mustSay), std::string::npos) << "why the file is refused";
        }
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
    const bool bGeneral = row.file == "Def/General.def";
    const char *const kNoDataDirectory = "Def\\General.def was not found";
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
    // A FIFO, or a symlink to a device that never ends, is not read at all (it would hang the
    // start or feed it without end).
    // (Without a regular Def/General.def the folder is no data directory at all.)
    case Damage::Fifo:
        fs::remove(target);
        ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
        RunAndCheck(run, data, "a FIFO", false, bGeneral ? kNoDataDirectory : "is not a regular file (a FIFO)");
        break;
    case Damage::Device:
        fs::remove(target);
        fs::create_symlink("/dev/zero", target);
        RunAndCheck(run, data, "a symlink to /dev/zero", false,
                    bGeneral ? kNoDataDirectory : "is not a regular file (a character device)");
        break;
    default: {
        const std::vector<std::string> texts = Texts(shipped);
        ASSERT_FALSE(texts.empty());
        const bool bLesson = fs::path(row.file).extension() == ".lesson";
        const char *mustSay = row.damage == Damage::Oversize ? (bLesson ? "is larger than 16384 bytes" : "is larger than 1048576 bytes")
                              : row.damage == Damage::FarPosition ? "is outside the range of 5 m from the centre of mass"
                                                                  : nullptr;
        for (size_t i = 0; i < texts.size(); ++i) {
            WriteText(target, texts[i]);
            RunAndCheck(run, data, std::string(DamageName(row.damage)) + " #" + std::to_string(i), false, mustSay);
        }
    }
    }
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const std::string &file : DataFiles()) {
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage, Damage::Folder,
                         Damage::Unreadable, Damage::Fifo, Damage::Device, Damage::Oversize})
            rows.push_back({file, d});
        if (!WithFarPositions(ReadText(fs::path(VOLANTOR_DATA_DIR) / file)).empty())
            rows.push_back({file, Damage::FarPosition});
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
// A FIFO or a device in its place is said and not read (it would hang the start).
TEST(DamagedCalibrationRunTest, EveryDamageStartsNormally)
{
    const fs::path fixture = fs::path(VOLANTOR_FIXTURES) / "input" / "joystick.cal";
    const std::string shipped = ReadText(fixture);
    const bool bRoot = ::geteuid() == 0;
    for (const char *how : {"missing", "empty", "short", "garbage", "folder", "unreadable", "fifo", "device"}) {
        const bool bUnprivileged = std::string(how) == "unreadable" && bRoot;
        if (bUnprivileged && !CanRunAsNobody()) {
            std::printf("nobody cannot run the program here (setpriv, the data's folders): the unreadable "
                        "joystick.cal is left out\n");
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
        if (name == "fifo" || name == "device")
            fs::remove(cal);
        if (name == "fifo")
            ::mkfifo(cal.c_str(), 0644);
        if (name == "device")
            fs::create_symlink("/dev/zero", cal);
        OpenToEveryone(run.Dir());
        const std::vector<std::string> prefix = bUnprivileged ? kAsNobody : std::vector<std::string>{};
        const std::map<std::string, std::string> before = Listing(VOLANTOR_DATA_DIR);
        ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script", "--frames", "40"},
                                  30, {}, prefix);
        EXPECT_FALSE(r.timedOut) << how;
        EXPECT_EQ(r.signal, 0) << how;
        if (name == "fifo" || name == "device") {
            EXPECT_NE(r.out.find("is not a regular file"), std::string::npos) << how << r.out;
        }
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
