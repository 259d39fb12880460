/*
 * Reads figure files and checks what a caller can see of it: the text printed, the exit status,
 * and the points and line entries left in the Figure. Most tests take a fixture or write a small
 * file into a temporary directory, then pass it through one helper that captures standard output
 * and turns the exit exception into a number. Two tests call the word-level methods directly,
 * without a figure file. Expected messages are mostly compared to the character, so a changed
 * wording or line count in the reader shows up here.
 */
#include "graphics/Figure.h"

#include "deffile/File.h"
#include "support/TempDir.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends in a slash, so a test appends the bare file name.
const std::string kFixtures = std::string(VOLANTOR_FIXTURES) + "/figures/";

// What reading a figure file printed and the exit status it ended with (-1: it did not end).
struct ReadResult {
    std::string out;
    int status;
};

// Leaves the figure with the caller, so a test can look at its contents after the read. The exit
// exception is caught before the capture is ended, so a refused file also gives back its output
// and leaves standard output free for the next capture; gtest allows one at a time.
ReadResult Read(Figure &fig, const std::string &path)
{
    ReadResult r{"", -1};
    testing::internal::CaptureStdout();
    try {
        fig.OpenFile(path.c_str());
    } catch (const plat::ProgramExit &e) {
        r.status = e.status;
    }
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

// Lines joined with CR LF, as the data files are written.
std::string Dos(std::initializer_list<const char *> lines)
{
    // The last line gets its CR LF too, so a list of four strings makes a file of four ended lines
    // and the line numbers in the cases can be counted off the list.
    std::string s;
    for (const char *l : lines)
        s += std::string(l) + "\r\n";
    return s;
}

// The heading the reader prints before a message. It ends with a newline, so the message is
// appended directly.
std::string ErrorLine(const std::string &path, int line)
{
    return "\nError in file <" + path + ">   line " + std::to_string(line) + "\n";
}

// Serves both kinds of entry in the line array: a segment holds two point indexes, a colour holds
// 4095 in from and the colour number in to.
bool SameLine(const Line &a, int from, int to) { return a.from == from && a.to == to; }

TEST(FigureTest, LowerCaseKeywordsAndColoursAndExtraNumbers)
{
    Figure fig;
    ReadResult r = Read(fig, kFixtures + "lowercase.fig");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.out, "scale  = 2.500000\npoints = 3\nlines  = 3\n");
    EXPECT_FLOAT_EQ(fig.m_fScale, 2.5f);
    EXPECT_TRUE(fig.m_bClipUsingCentre);
    // ASSERT rather than EXPECT: a wrong count must end the test before the array is indexed.
    ASSERT_EQ(fig.m_nPoint, 3);
    EXPECT_TRUE(fig.m_pvPoint[0] == Vector(0, 0, 0));
    EXPECT_TRUE(fig.m_pvPoint[1] == Vector(1, 2, 3)); // the word 1,2,3,4
    EXPECT_TRUE(fig.m_pvPoint[2] == Vector(0, 1, 0));
    ASSERT_EQ(fig.m_nLine, 3);
    ASSERT_EQ(fig.m_nColor, 2);
    // Segments and colours share one array in file order, so 3 lines and 2 colours fill entries 0
    // to 4, each colour standing before the segments that follow it.
    EXPECT_TRUE(SameLine(fig.m_plnLine[0], 4095, 7)); // lightgray
    EXPECT_TRUE(SameLine(fig.m_plnLine[1], 0, 1));
    EXPECT_TRUE(SameLine(fig.m_plnLine[2], 1, 2)); // the word 1,2,9
    EXPECT_TRUE(SameLine(fig.m_plnLine[3], 4095, 14)); // Yellow
    EXPECT_TRUE(SameLine(fig.m_plnLine[4], 2, 0));
    EXPECT_EQ(fig.is_point_allocated_by_me, 1);
    EXPECT_EQ(fig.is_line_allocated_by_me, 1);
}

TEST(FigureTest, EmptyLineBlockAndScaleOneWithoutScaleKeyword)
{
    // A line block with no entries still counts as read, so the status stays -1; a file that lacks
    // the block altogether is refused.
    Figure fig;
    ReadResult r = Read(fig, kFixtures + "emptylines.fig");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.out, "scale  = 1.000000\npoints = 1\nlines  = 0\n");
    EXPECT_EQ(fig.m_nLine, 0);
    EXPECT_EQ(fig.m_nColor, 0);
    EXPECT_FALSE(fig.m_bClipUsingCentre);
}

TEST(FigureTest, EveryColourName)
{
    // The order matters: a name's position is the colour number expected for it, so lightgray is 7
    // and yellow 14.
    const char *names[16] = {"black",    "blue",      "green",      "cyan",      "red",      "magenta",
                             "brown",    "lightgray", "darkgray",   "lightblue", "lightgreen", "lightcyan",
                             "lightred", "lightmagenta", "yellow", "white"};
    // COLORS must come before LINES, or the reader refuses the file. With 16 colours and 0 lines
    // the block holds sixteen entries, all of them colours.
    std::string text = "POINTS 1\r\nBEGIN POINTS 0,0,0 END POINTS\r\nCOLORS 16\r\nLINES 0\r\nBEGIN LINES\r\n";
    for (const char *n : names)
        text += std::string("COLOR ") + n + "\r\n";
    text += "END LINES\r\n";
    TempDir dir;
    Figure fig;
    ReadResult r = Read(fig, dir.Write("colours.fig", text));
    ASSERT_EQ(r.status, -1) << r.out;
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(SameLine(fig.m_plnLine[i], 4095, i)) << names[i];
}

TEST(FigureTest, SegmentWords)
{
    // For a refused word from and to are only fillers and are not compared. A word such as 3;7 is
    // refused without any text from StrToLine itself; when a whole file is read, the general line
    // message follows.
    struct Case {
        const char *word;
        int ok, from, to;
        const char *out;
    } cases[] = {
        {"3,7", 1, 3, 7, ""},
        {"3,7,9", 1, 3, 7, ""},
        {"12,+4", 1, 12, 4, ""},
        {"3", 0, 0, 0, "Cannot find the colon in Line \"3\"\n"},
        {"", 0, 0, 0, "Cannot find the colon in Line \"\"\n"},
        {"3;7", 0, 0, 0, ""}, // neither a segment nor COLOR
    };
    TempDir dir;
    std::string path = dir.Write("empty.txt", "");
    for (const Case &c : cases) {
        Figure fig; // no points yet: indexes are checked once the file is read
        File file;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        // No case expects -5, so a word accepted without both indexes being stored would fail the
        // comparison.
        Line line{-5, -5};
        // A writable copy, as the words in the cases are string literals.
        char word[40];
        std::snprintf(word, sizeof word, "%s", c.word);
        testing::internal::CaptureStdout();
        int ok = fig.StrToLine(word, line, file);
        std::string out = testing::internal::GetCapturedStdout();
        file.Close();
        EXPECT_EQ(ok, c.ok) << c.word;
        EXPECT_EQ(out, c.out) << c.word;
        if (c.ok) {
            EXPECT_TRUE(SameLine(line, c.from, c.to)) << c.word;
        }
    }
}

TEST(FigureTest, ValidCharactersUInt)
{
    // Only the characters are judged, not whether they form a number: the jumble of digits and
    // signs passes, and so does an empty word, which has no wrong character. An exponent is
    // refused for its letter.
    Figure fig;
    EXPECT_EQ(fig.ValidCharactersUInt("0123456789.,-+"), 1);
    EXPECT_EQ(fig.ValidCharactersUInt(""), 1);
    EXPECT_EQ(fig.ValidCharactersUInt("1,2a"), 0);
    EXPECT_EQ(fig.ValidCharactersUInt("1e3"), 0);
}

TEST(FigureTest, TwoFilesAreJudgedIndependently)
{
    // The complete file has to be read first, and its figure stays alive during the second read;
    // in the other order nothing could carry over and the test would prove nothing.
    TempDir dir;
    Figure first, second;
    EXPECT_EQ(Read(first, kFixtures + "emptylines.fig").status, -1);
    // The second holds points only: the first file's line block does not count for it.
    std::string path = dir.Write("points.fig", Dos({"POINTS 1", "BEGIN POINTS", "0,0,0", "END POINTS"}));
    ReadResult r = Read(second, path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, ErrorLine(path, 4) + "No Lines or Points have been read\nCheck BEGIN POINT and BEGIN LINE\n");
}

// Every error of the figure format: the text printed and the exit status.
TEST(FigureTest, FailuresPrintTheirMessageAndExitOne)
{
    // The refused word is quoted between these two parts. It is the entry's first word in upper
    // case: foo is reported as FOO, and an unknown colour as COLOR, its name having been quoted in
    // the message before.
    const std::string kLineMsg = "Cannot accept this as a Line or Color:  ";
    const std::string kLineTail = "\nCheck number of Lines and Colors\n";
    struct Case {
        const char *name;
        std::string text;
        int line;            // of the line message
        std::string before;  // printed before the line message
        std::string message; // the line message and what follows it
    } cases[] = {
        {"no blocks", Dos({"POINTS 1", "BEGIN POINTS 0,0,0 END POINTS"}), 2, "",
         "No Lines or Points have been read\nCheck BEGIN POINT and BEGIN LINE\n"},
        {"empty file", "", 0, "", "No Lines or Points have been read\nCheck BEGIN POINT and BEGIN LINE\n"},
        {"LINES before COLORS", Dos({"POINTS 1", "LINES 0"}), 2, "",
         "Please, Define number of COLORS BEFORE number of LINES\n"},
        {"COLORS after LINES", Dos({"COLORS 0", "LINES 0", "COLORS 1"}), 3, "",
         "Please, Define number of COLORS BEFORE number of LINES\n"},
        {"BEGIN LINES before LINES", Dos({"COLORS 0", "BEGIN LINES"}), 2, "", "Number of Lines missing\n"},
        {"BEGIN POINTS before POINTS", Dos({"BEGIN POINTS"}), 1, "", "Number of Points missing"},
        {"point with two numbers", Dos({"POINTS 2", "BEGIN POINTS", "1,2,3", "1,2", "END POINTS"}), 4, "",
         "Cannot accept this as a Point:  \"1,2\"\nCheck number of Points\n"},
        {"point block cut by the end of file", Dos({"POINTS 2", "BEGIN POINTS", "1,2,3"}), 3, "",
         "Cannot accept this as a Point:  \"\"\nCheck number of Points\n"},
        {"segment without comma", Dos({"COLORS 0", "LINES 1", "BEGIN LINES", "3", "END LINES"}), 4,
         "Cannot find the colon in Line \"3\"\n", kLineMsg + "\"3\"" + kLineTail},
        {"unknown colour", Dos({"COLORS 1", "LINES 0", "BEGIN LINES", "COLOR PURPLE", "END LINES"}), 4,
         "What COLOR is this \"PURPLE\"?\n", kLineMsg + "\"COLOR\"" + kLineTail},
        {"other word in the line block", Dos({"COLORS 0", "LINES 1", "BEGIN LINES", "foo"}), 4, "",
         kLineMsg + "\"FOO\"" + kLineTail},
        {"too many points", Dos({"POINTS 1", "BEGIN POINTS", "1,2,3", "4,5,6", "END POINTS"}), 4, "",
         "Misplaced END POINTS\n"},
        {"points block ended by END LINES", Dos({"POINTS 1", "BEGIN POINTS", "1,2,3", "END LINES"}), 4, "",
         "Misplaced END POINTS\n"},
        {"line block ended by END POINTS", Dos({"COLORS 0", "LINES 0", "BEGIN LINES", "END POINTS"}), 4, "",
         "Misplaced END LINES\n"},
        {"stray END after complete blocks",
         Dos({"POINTS 1", "BEGIN POINTS 0,0,0 END POINTS", "COLORS 0", "LINES 0", "BEGIN LINES END LINES", "END"}),
         6, "", "Misplaced END\n"},
        // Counts that would let a block run outside its array.
        {"negative POINTS", Dos({"POINTS -1"}), 1, "", "Negative number of Points\n"},
        {"negative LINES", Dos({"COLORS 0", "LINES -2"}), 2, "", "Negative number of Lines\n"},
        {"negative COLORS", Dos({"COLORS -1"}), 1, "", "Negative number of COLORS\n"},
        {"second POINTS count", Dos({"POINTS 1", "POINTS 5"}), 2, "", "Number of Points defined twice\n"},
        {"second LINES count", Dos({"COLORS 0", "LINES 1", "LINES 3"}), 3, "", "Number of Lines defined twice\n"},
        // Segments must join points of the figure.
        {"index past the last point", Dos({"POINTS 2", "COLORS 0", "LINES 1", "BEGIN LINES", "0,2"}), 5,
         "Point index out of range in Line \"0,2\"\n", kLineMsg + "\"0,2\"" + kLineTail},
        {"negative index", Dos({"POINTS 2", "COLORS 0", "LINES 1", "BEGIN LINES", "-1,0"}), 5,
         "Point index out of range in Line \"-1,0\"\n", kLineMsg + "\"-1,0\"" + kLineTail},
        {"index past the last point, points counted after the lines",
         Dos({"COLORS 0", "LINES 1", "BEGIN LINES", "0,5", "END LINES", "POINTS 2", "BEGIN POINTS", "0,0,0 1,1,1",
              "END POINTS"}),
         9, "", "Point index out of range in Line \"0,5\"\n"},
        // 4095 marks a colour entry and is never a point index, whichever block comes first.
        {"segment from the colour marker, points counted after the lines",
         Dos({"COLORS 0", "LINES 1", "BEGIN LINES", "4095,3"}), 4, "Point index out of range in Line \"4095,3\"\n",
         kLineMsg + "\"4095,3\"" + kLineTail},
    };
    TempDir dir;
    for (const Case &c : cases) {
        std::string path = dir.Write("case.fig", c.text);
        // A new figure for each case, so that a count from one file cannot make the next one look
        // defined twice.
        Figure fig;
        ReadResult r = Read(fig, path);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, c.before + ErrorLine(path, c.line) + c.message) << c.name;
    }
}

TEST(FigureTest, MissingFileAndTooLongWord)
{
    TempDir dir;
    {
        // A file that cannot be opened has no line to name, so the message comes without the usual
        // heading.
        Figure fig;
        std::string path = (dir.Path() / "none.fig").string();
        ReadResult r = Read(fig, path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Cannot open figure file <" + path + ">\n");
    }
    {
        Figure fig;
        // The message quotes the first 39 of these 40 characters.
        std::string word(40, 'A');
        std::string path = dir.Write("long.fig", word + "\r\n");
        ReadResult r = Read(fig, path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Word too long in file <" + path + ">\n<" + word.substr(0, 39) + ">\n");
    }
}

// The arrays are sized as 12 bytes a point and 4 bytes a line-block entry and must stay below
// 65024 bytes: a count past that is refused with its line, the count word and the limit.
TEST(FigureTest, ArraySizeLimits)
{
    TempDir dir;
    // 5418 points take 65016 bytes and 5419 take 65028. Lines and colours are limited together:
    // 16255 entries take 65020 bytes, but one colour more makes 65024, which is no longer below
    // the limit, although the message quotes just the LINES word. The last two cases hold a count
    // too large for 32 bits and two counts whose sum overflows an int; both must still be refused.
    struct Case {
        const char *text;
        const char *refusal; // null: allocated, and the file then fails for want of its blocks
    } cases[] = {
        {"POINTS 5418\r\n", nullptr},
        {"// big\r\nPOINTS 5419\r\n", "line 2\nToo many Points: \"5419\" (at most 5418)\n"},
        {"COLORS 0\r\nLINES 16255\r\n", nullptr},
        {"COLORS 1\r\nLINES 16255\r\n", "line 2\nToo many Lines and Colors: \"16255\" (at most 16255)\n"},
        {"COLORS 0\r\nLINES 99999999999\r\n", "Too many Lines and Colors: \"99999999999\" (at most 16255)\n"},
        {"COLORS 2147483647\r\nLINES 2147483647\r\n", "(at most 16255)\n"},
    };
    for (const Case &c : cases) {
        std::string path = dir.Write("big.fig", c.text);
        Figure fig;
        ReadResult r = Read(fig, path);
        EXPECT_EQ(r.status, 1) << c.text;
        // The status is 1 either way, so the text alone tells a refused count from an accepted
        // one. The cases give only part of the message, hence the search instead of an exact
        // comparison.
        if (c.refusal != nullptr) {
            EXPECT_NE(r.out.find("Error in file <" + path + ">"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(c.refusal), std::string::npos) << c.text << r.out;
        } else
            EXPECT_NE(r.out.find("No Lines or Points have been read"), std::string::npos) << c.text << r.out;
    }
}

TEST(FigureTest, ShippedFiguresRead)
{
    const char *names[] = {"Fig\\Tree.fig", "Fig\\Runway.fig", "Fig\\Horizon.fig", "Fig\\Tank.fig",
                           "Fig\\Particle.fig", "Fig\\AnemoPol.fig"};
    // This setting outlasts the test, so it is set back at the end. The checks in the loop are
    // EXPECTs, which do not return early, so a figure that fails still lets the loop finish and
    // the reset run.
    plat::SetDataDir(VOLANTOR_DATA_DIR);
    for (const char *n : names) {
        Figure fig;
        ReadResult r = Read(fig, n);
        EXPECT_EQ(r.status, -1) << n << r.out;
        EXPECT_GT(fig.m_nPoint, 0) << n;
        EXPECT_LT(fig.m_nPoint, 1000) << n;
    }
    plat::SetDataDir("");
}

} // namespace
