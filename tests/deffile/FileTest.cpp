/*
 * Checks the reader of the definition files: how File splits text into words, skips comments,
 * limits word length and reports the line of an error, and how the helpers ValidCharactersFloat
 * and GetLine treat text in memory. The File tests write a small file into a TempDir and read it
 * back. A File has to be closed before it is destroyed, as its destructor otherwise asserts, so
 * the tests close it even after a failed read. A word that is too long ends the program through a
 * plat::ProgramExit, which the tests catch to see its status.
 */
#include "deffile/File.h"

#include "support/TempDir.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every word GetNextWord gives up to the end of the file.
std::vector<std::string> Words(const std::string &path, unsigned char bUpper = 0)
{
    File f;
    EXPECT_TRUE(f.Open(path.c_str(), "rb"));
    std::vector<std::string> words;
    char buf[500];
    // The bound ends the loop even if the reader should fail to give the empty word that marks the
    // end of the file.
    for (int i = 0; i < 100; ++i) {
        f.GetNextWord(buf, sizeof buf, bUpper);
        if (buf[0] == 0)
            break;
        words.push_back(buf);
    }
    f.GetNextWord(buf, sizeof buf, bUpper); // the empty word again, repeatedly
    EXPECT_EQ(buf[0], 0);
    EXPECT_TRUE(f.Close());
    return words;
}

using W = std::vector<std::string>;

// A comment starts at a word whose first character is a slash and runs to the end of its line: in
// "a /comment b c" only a is left, while a/b is one word. Control bytes and those from 0x7f up
// separate words like blanks. The literals are split after a hex escape because a following b, c
// or d would be read as part of its number.
TEST(FileTest, WordsSeparatorsAndComments)
{
    struct Case {
        const char *name;
        std::string text;
        W words;
    } cases[] = {
        {"only blanks and comments", "  \t\r\n// a comment\r\n   /x y z\r\n\r\n", W{}},
        {"empty file", "", W{}},
        {"comment after a value", "Mass 1.5 //kg\r\nInertia 1,2,3\r\n}\r\n", W{"Mass", "1.5", "Inertia", "1,2,3", "}"}},
        {"slash directly followed by text", "a /comment b c\r\nd\r\n", W{"a", "d"}},
        {"comment at the end of the file", "a //x", W{"a"}},
        {"comment word alone at a line end", "a //\r\nb\r\n", W{"a", "b"}},
        {"other bytes separate words", std::string("a\x01" "b\x7f" "c\xff" "d\te\x80!~") , W{"a", "b", "c", "d", "e", "!~"}},
        {"last word without separator", "x y", W{"x", "y"}},
        {"slash inside a word is not a comment", "a/b c", W{"a/b", "c"}},
        // Unix line ends: the comment ends at its own line feed and the next line is kept.
        {"LF: comment after a value", "Mass 1.5 //kg\nInertia 1,2,3\n}\n", W{"Mass", "1.5", "Inertia", "1,2,3", "}"}},
        {"LF: comment word alone", "//\nA\n", W{"A"}},
        {"LF: comment of several words", "/c d e\nA B\n", W{"A", "B"}},
        {"LF: two comment lines", "//a\n//b c\nX\n", W{"X"}},
        {"CR: comment word at a lone carriage return", "a //c\rb\r", W{"a", "b"}},
    };
    // Each case writes the same file anew; Words has closed it by then.
    TempDir dir;
    for (const Case &c : cases)
        EXPECT_EQ(Words(dir.Write("words.txt", c.text)), c.words) << c.name;
}

// Digits, the dot, underscore, hyphen and brace come through unchanged, and the comment is still
// dropped.
TEST(FileTest, UpperCaseChangesOnlyAsciiLetters)
{
    TempDir dir;
    EXPECT_EQ(Words(dir.Write("u.txt", "wing1.dat Abc_xyz-09{ //lower\r\nq\r\n"), 1),
              (W{"WING1.DAT", "ABC_XYZ-09{", "Q"}));
}

// ReadNextWord is the plainer read: it hands out the comment mark as a word, where GetNextWord
// skips the comment. The caller then drops the rest of the line with GotoEndOfLine.
TEST(FileTest, ReadNextWordConsumesOneSeparatorAndKeepsComments)
{
    TempDir dir;
    File f;
    ASSERT_TRUE(f.Open(dir.Write("r.txt", "ab  // cd\r\nef").c_str(), "rb"));
    char buf[16];
    f.ReadNextWord(buf, sizeof buf);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(std::ftell(f.m_fp), 3); // the blank after the word is consumed
    f.ReadNextWord(buf, sizeof buf);
    EXPECT_STREQ(buf, "//");
    f.GotoEndOfLine(); // reads " cd\r"; the line feed stays
    // Offset 10 is the line feed, since everything before it, the carriage return included, fills
    // offsets 0 to 9. The next read skips it as a separator and gives ef.
    EXPECT_EQ(std::ftell(f.m_fp), 10);
    f.ReadNextWord(buf, sizeof buf);
    EXPECT_STREQ(buf, "ef");
    EXPECT_TRUE(f.Close());
}

// A buffer of 10 holds 9 characters and the terminating zero, so 123456789 fits and one character
// more ends the program.
TEST(FileTest, WordLimitIsBufferSizeLessOne)
{
    struct Case {
        std::string word;
        bool ok;
    } cases[] = {
        {"123456789", true},
        {"1234567890", false},
        {"12345678901234", false},
    };
    TempDir dir;
    for (const Case &c : cases) {
        // A word can end at a separator or at the end of the file, and the limit must hold for
        // both.
        for (const char *after : {" next", ""}) {
            std::string path = dir.Write("long.txt", c.word + after);
            File f;
            ASSERT_TRUE(f.Open(path.c_str(), "rb"));
            char buf[10];
            // Filled with a letter so that a zero left in the buffer by chance cannot stand in for
            // the terminator the reader must write.
            std::memset(buf, 'x', sizeof buf);
            testing::internal::CaptureStdout();
            // Stays -1 when no exit is thrown, which tells a normal return from any status the
            // program ends with.
            int status = -1;
            try {
                f.GetNextWord(buf, 10, 0);
            } catch (const plat::ProgramExit &e) {
                status = e.status;
            }
            // Placed after the catch so that the capture ends on both paths; a capture left
            // running would disturb the next case.
            std::string out = testing::internal::GetCapturedStdout();
            if (c.ok) {
                EXPECT_EQ(status, -1) << c.word;
                EXPECT_EQ(std::string(buf), c.word);
                EXPECT_EQ(out, "");
            } else {
                EXPECT_EQ(status, 1) << c.word;
                // The message shows the part that fitted, nine characters, however long the word
                // is.
                EXPECT_EQ(out, "Word too long in file <" + path + ">\n<123456789>\n");
            }
            EXPECT_TRUE(f.Close());
        }
    }
}

// The number is the count of line ends already read, not the line of the word as an editor shows
// it: after a it is 0, and after b, the last word of the same line, it is 1.
TEST(FileTest, ErrorLineCountsLineEndsOfBothKinds)
{
    // Lines: "a b", "c d", "e f", "g". The count is taken after the named word was read.
    struct Case {
        const char *word;
        int line;
    } cases[] = {
        {"a", 0}, // first word of the first line, more text after it
        {"b", 1}, // last word of line 1: its line end was consumed with it
        {"c", 1},
        {"e", 2}, // first word of line 3, more text after it
        {"f", 3}, // last word of line 3
        {"g", 4},
    };
    TempDir dir;
    for (const char *eol : {"\r\n", "\n"}) {
        std::string text = std::string("a b") + eol + "c d" + eol + "e f" + eol + "g" + eol;
        std::string path = dir.Write("lines.txt", text);
        for (const Case &c : cases) {
            File f;
            ASSERT_TRUE(f.Open(path.c_str(), "rb"));
            char buf[8];
            // The test for the empty word ends the loop at the end of the file if the word looked
            // for never comes.
            do
                f.GetNextWord(buf, sizeof buf, 0);
            while (buf[0] != 0 && std::strcmp(buf, c.word) != 0);
            long nPos = std::ftell(f.m_fp);
            testing::internal::CaptureStdout();
            f.PrintErrorLine("Oops\n");
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "\nError in file <" + path + ">   line " + std::to_string(c.line) + "\nOops\n")
                << c.word << (eol[0] == '\r' ? " CR LF" : " LF");
            EXPECT_EQ(std::ftell(f.m_fp), nPos); // the read goes on where it was
            EXPECT_TRUE(f.Close());
        }
    }
}

TEST(FileTest, ErrorLineAfterCommentOnUnixLineEnds)
{
    TempDir dir;
    std::string path = dir.Write("c.txt", "Mass 1.5 //kg\nBad 2\n");
    File f;
    ASSERT_TRUE(f.Open(path.c_str(), "rb"));
    char buf[8];
    for (int i = 0; i < 4; ++i)
        f.GetNextWord(buf, sizeof buf, 0);
    EXPECT_STREQ(buf, "2");
    testing::internal::CaptureStdout();
    f.PrintErrorLine("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nError in file <" + path + ">   line 2\n");
    EXPECT_TRUE(f.Close());
}

// Names in the program's style, with backslashes and any letter case, are looked up in the data
// directory: Def\General.def finds Def/GENERAL.DEF. A missing file gives false and prints nothing,
// leaving the message to the caller.
TEST(FileTest, OpenFindsDataFilesAndFailsSilently)
{
    TempDir dir;
    dir.Write("Def/GENERAL.DEF", "}\r\n");
    plat::SetDataDir(dir.Path().string());
    {
        File f;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(f.Open("Def\\Missing.def", "rb"));
        EXPECT_EQ(f.m_fp, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

        ASSERT_TRUE(f.Open("Def\\General.def", "rb"));
        EXPECT_NE(f.m_fp, nullptr);
        // The name kept is the one asked for, not the path found on disk.
        EXPECT_STREQ(f.m_strName, "Def\\General.def");
        char buf[8];
        f.GetNextWord(buf, sizeof buf, 0);
        EXPECT_STREQ(buf, "}");
        EXPECT_TRUE(f.Close());
        EXPECT_EQ(f.m_fp, nullptr);
        EXPECT_EQ(f.m_strName, nullptr);
        ASSERT_TRUE(f.Open("def\\general.DEF", "rb")); // a closed File opens again
        EXPECT_TRUE(f.Close());
    }
    // Puts the data directory back, since the test listener in TestMain.cpp fails a test that
    // leaves it changed.
    plat::SetDataDir("");
}

// The exit is an exception, so the still open File is destroyed while it passes. The destructor's
// assertion must stay quiet then, or it would replace the status 1 of the word that is too long,
// twelve letters for a buffer of four.
TEST(FileTest, ExitWhileAFileIsOpenStillEndsWithItsStatus)
{
    TempDir dir;
    std::string path = dir.Write("long.txt", "abcdefghijkl");
    int status = -1;
    testing::internal::CaptureStdout();
    try {
        // Declared inside the try block so that its destructor runs before the catch.
        File f;
        f.Open(path.c_str(), "rb");
        char buf[4];
        f.ReadNextWord(buf, sizeof buf);
    } catch (const plat::ProgramExit &e) {
        status = e.status;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
}

// The death test runs its statement in a child process, so the assertion can end that process and
// the test program goes on.
TEST(FileDeathTest, DestroyingAnOpenFileAsserts)
{
    TempDir dir;
    std::string path = dir.Write("x.txt", "x");
    EXPECT_DEATH(
        {
            File f;
            f.Open(path.c_str(), "rb");
        },
        "Assertion failure in File <.*File.cpp>");
}

// Only the characters are judged, not whether they form a number: an empty text and 0123456789.,-+
// both pass, while a blank, an exponent's e or a line feed fails.
TEST(FileTest, ValidCharactersFloat)
{
    struct Case {
        const char *text;
        bool ok;
    } cases[] = {
        {"", true}, {"0123456789.,-+", true}, {"-1.5,+2,.5", true}, {"1, 2", false},
        {"1e3", false}, {"a", false}, {"1,2,3\n", false}, {"x1,2,3", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValidCharactersFloat(c.text) != 0, c.ok) << c.text;
}

// The limit counts the terminating zero, so abcd needs 5. Only the line feed is removed; a
// carriage return before it stays in the line.
TEST(FileTest, GetLineCutsAtLineFeeds)
{
    struct Case {
        const char *text;
        int max;
        const char *line; // null: no line returned
        const char *rest;
    } cases[] = {
        {"abc", 10, nullptr, nullptr},
        {"ab\ncd", 10, "ab", "cd"},
        {"\nx", 10, "", "x"},
        {"ab\r\ncd\n", 10, "ab\r", "cd\n"},
        {"abcd\n", 4, nullptr, nullptr}, // the line and its 0 need 5 characters
        {"abcd\n", 5, "abcd", ""},
    };
    for (const Case &c : cases) {
        char text[32];
        // The text is copied into a writable array, because the pointer GetLine returns is checked
        // against positions in it.
        std::strcpy(text, c.text);
        char dest[16] = "unchanged";
        char *next = GetLine(text, dest, c.max);
        if (c.line == nullptr) {
            EXPECT_EQ(next, nullptr) << c.text;
        } else {
            ASSERT_NE(next, nullptr) << c.text;
            EXPECT_STREQ(dest, c.line);
            EXPECT_STREQ(next, c.rest);
            // The pointer leads into the caller's own text, just past the line feed: for ab it is
            // 2 + 1 = 3 characters on.
            EXPECT_EQ(next, text + std::strlen(c.line) + 1);
        }
    }
    // The text after the last line feed is never a line.
    char text[] = "ab\ncd";
    char dest[8];
    // Passing the returned pointer back in is how a caller walks through a text line by line.
    char *next = GetLine(text, dest, sizeof dest);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GetLine(next, dest, sizeof dest), nullptr);
}

} // namespace
