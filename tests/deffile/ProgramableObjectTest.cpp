/*
 * Reads definition text into static records through tables of named variables and checks the
 * values, the printed reports and the exit status. Each test class points m_pPOVariableList at a
 * table whose entries hold addresses in a static record; a read fills that record, and
 * InitObjectFromInitStruct then decides the result and, for a wing, copies the values into the
 * object. Read() runs one such read with stdout captured and turns a plat::ProgramExit into a
 * status. The plane and wing records outlive the objects that use them, so the fixture resets both
 * around each test.
 */
#include "deffile/ProgramableObject.h"

#include "deffile/File.h"
#include "math/Vector.h"
#include "support/TempDir.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A small wing-like class: it keeps what its block gave.
class TestWing final : public ProgramableObject {
public:
    struct InitVal {
        Vector vPos;
        float fArea = 0;
        float fChord = 0;
        int16_t nType = 0;
        // Owned by the record and released with delete[], so it must be null or come from new[].
        char *strFile = nullptr;
    };
    static InitVal ms_InitVal;
    static Variable ms_pVariableListWing[];

    Vector m_vPos;
    float m_fArea = 0, m_fChord = 0;
    int m_nType = 0;
    // The wing's own copy of the text, which stays valid after the record's buffer is deleted or
    // taken over by the next block.
    std::string m_strFile;

    // The table has to be set before any read: a null m_pPOVariableList ends in an assertion, as
    // the death test at the end shows.
    TestWing() { m_pPOVariableList = ms_pVariableListWing; }
    unsigned char InitObjectFromInitStruct() override
    {
        m_vPos = ms_InitVal.vPos;
        m_fArea = ms_InitVal.fArea;
        m_fChord = ms_InitVal.fChord;
        m_nType = ms_InitVal.nType;
        // A std::string must not be built from a null pointer, so a block without a file gives an
        // empty name.
        m_strFile = ms_InitVal.strFile ? ms_InitVal.strFile : "";
        return 1;
    }
    void SetDefaultValueInitVal() override
    {
        // The buffer goes first, because the assignment below overwrites the only pointer to it.
        // That assignment also leaves null behind, so a second call in a row does no harm.
        delete[] ms_InitVal.strFile;
        ms_InitVal = InitVal();
    }
};
TestWing::InitVal TestWing::ms_InitVal;
// The addresses lead into the one static record, so all wings are read through the same storage. A
// variable that a block leaves out therefore still has the previous block's value. The entry with
// the empty name ends the table.
ProgramableObject::Variable TestWing::ms_pVariableListWing[] = {
    {"vPos", T_VECTOR, NEEDED, &ms_InitVal.vPos},
    {"fArea", T_FLOAT, NEEDED, &ms_InitVal.fArea},
    {"fChord", T_FLOAT, NOT_NEEDED, &ms_InitVal.fChord},
    {"eType", T_INT, NOT_NEEDED, &ms_InitVal.nType},
    {"fileAerofoil", T_STRING, NOT_NEEDED, &ms_InitVal.strFile},
    {"", T_INT, NOT_NEEDED, nullptr},
};

// A small aircraft-like class with one variable of every type.
class TestPlane : public ProgramableObject {
public:
    struct InitVal {
        float fMass = 0;
        Vector vInertia;
        int16_t nCount = 0;
        int16_t nGuard = 0x5A5A; // next to the 16-bit value: must stay untouched
        char *strName = nullptr;
        WingList wingList;
    };
    static InitVal ms_InitVal;
    static Variable ms_pVariableListPlane[];

    // Handed back by InitObjectFromInitStruct, so a test can choose what the read returns.
    unsigned char m_bInitResult = 1;
    int m_nInitCalls = 0;

    TestPlane() { m_pPOVariableList = ms_pVariableListPlane; }
    unsigned char InitObjectFromInitStruct() override
    {
        ++m_nInitCalls;
        return m_bInitResult;
    }
    // Puts both static records back to their defaults. The wings are deleted while the list still
    // holds their pointers, and only then is the record replaced. It works on statics alone, so a
    // temporary TestPlane is enough to call it.
    void SetDefaultValueInitVal() override
    {
        // Ten is the list's capacity, which the wing test checks as m_nMaxCount. Slots never
        // filled are null, and deleting null does nothing.
        for (int i = 0; i < 10; ++i) // also a wing whose block failed, stored but not counted
            delete Wing(i);
        delete[] ms_InitVal.strName;
        ms_InitVal = InitVal();
        // The wing record is a separate static that the plane's record does not contain, so it
        // needs its own reset.
        TestWing().SetDefaultValueInitVal();
    }
    // The list holds Wing pointers; the test's wings travel through it as such and are turned
    // back into what they are here.
    ProgramableObject *CreateWing(::Wing **ppWing) override
    {
        // The one new object goes out twice: through ppWing as the pointer kept in the list, and
        // as the return value with the type whose virtual functions read a block.
        TestWing *pWing = new TestWing;
        *ppWing = reinterpret_cast<::Wing *>(pWing);
        return pWing;
    }
    // Undoes the cast made in CreateWing, so it holds only for pointers stored there. An empty
    // slot gives null.
    static TestWing *Wing(int i) { return reinterpret_cast<TestWing *>(ms_InitVal.wingList.p[i]); }
};
TestPlane::InitVal TestPlane::ms_InitVal;
ProgramableObject::Variable TestPlane::ms_pVariableListPlane[] = {
    {"fMass", T_FLOAT, NEEDED, &ms_InitVal.fMass},
    {"vInertia", T_VECTOR, NOT_NEEDED, &ms_InitVal.vInertia},
    {"nCount", T_INT, NOT_NEEDED, &ms_InitVal.nCount},
    {"strName", T_STRING, NOT_NEEDED, &ms_InitVal.strName},
    {"Wing", T_WING, NOT_NEEDED, &ms_InitVal.wingList},
    {"", T_INT, NOT_NEEDED, nullptr},
};

// A class with an empty table, as the application object has.
class EmptyObject : public ProgramableObject {
public:
    static Variable ms_pVariableList[];
    EmptyObject() { m_pPOVariableList = ms_pVariableList; }
    unsigned char InitObjectFromInitStruct() override { return 1; }
    void SetDefaultValueInitVal() override {}
};
// Only the end entry: a valid table without variables, which is not the same as a null table
// pointer.
ProgramableObject::Variable EmptyObject::ms_pVariableList[] = {{"", T_INT, NOT_NEEDED, nullptr}};

// A class with a Wing entry that does not know how to make wings.
class NoWingMaker : public ProgramableObject {
public:
    static WingList ms_wingList;
    static Variable ms_pVariableList[];
    // CreateWing is left as the base class has it, and the read is then expected to end with
    // "Can't create new Wing".
    NoWingMaker() { m_pPOVariableList = ms_pVariableList; }
    unsigned char InitObjectFromInitStruct() override { return 1; }
    void SetDefaultValueInitVal() override {}
};
WingList NoWingMaker::ms_wingList;
ProgramableObject::Variable NoWingMaker::ms_pVariableList[] = {
    {"Wing", T_WING, NOT_NEEDED, &ms_wingList},
    {"", T_INT, NOT_NEEDED, nullptr},
};

// A generic table of n float entries.
class WideObject : public ProgramableObject {
public:
    // Owns the characters that the table's name pointers refer to, so it must not change once the
    // table is built.
    std::vector<std::string> names;
    std::vector<Variable> table;
    // The target of every float entry, so whichever name a file uses, its value shows up here.
    float value = 0;
    explicit WideObject(int n)
    {
        for (int i = 0; i < n; ++i)
            names.push_back("v" + std::to_string(i));
        // A second loop is needed: while names still grows, its strings may move, and c_str()
        // pointers taken earlier would dangle.
        for (const std::string &s : names)
            table.push_back({s.c_str(), T_FLOAT, NOT_NEEDED, &value});
        table.push_back({"", T_INT, NOT_NEEDED, nullptr});
        // Taken after the last push_back, since growing the vector can move its entries.
        m_pPOVariableList = table.data();
    }
    unsigned char InitObjectFromInitStruct() override { return 1; }
    void SetDefaultValueInitVal() override {}
};

// What one read left behind. After a ProgramExit, status has the exit code and result stays 0;
// after a normal return, status stays -1 and result has the returned value.
struct Outcome {
    int status = -1; // -1: the read returned
    unsigned char result = 0;
    std::string out;
};

Outcome Read(ProgramableObject &obj, const std::string &path)
{
    Outcome o;
    testing::internal::CaptureStdout();
    try {
        o.result = obj.ReadFromFile(path.c_str());
    } catch (const plat::ProgramExit &e) {
        o.status = e.status;
    }
    // Placed after the catch so that both ways out end the capture. Text printed before the exit
    // is kept, and the next CaptureStdout can start.
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

class ProgramableObjectTest : public ::testing::Test {
protected:
    // Needed before the test as well as after it, because a read does not clear the record and
    // leftovers would pass for values from the file.
    void SetUp() override { TestPlane().SetDefaultValueInitVal(); }
    void TearDown() override { TestPlane().SetDefaultValueInitVal(); }
    // Writes the text and reads a TestPlane from it.
    Outcome ReadPlane(const std::string &text)
    {
        // Kept because error reports quote the path: ErrorLine is right only after this call, or
        // after a test sets m_strPath itself.
        m_strPath = m_dir.Write("plane.def", text);
        return Read(m_plane, m_strPath);
    }
    std::string ErrorLine(int line, const std::string &message)
    {
        return "\nError in file <" + m_strPath + ">   line " + std::to_string(line) + "\n" + message;
    }
    TempDir m_dir;
    TestPlane m_plane;
    std::string m_strPath;
};

// Names match in any case, a comment may follow a value, and a string value arrives in upper case:
// "wing1.dat" is stored as "WING1.DAT".
TEST_F(ProgramableObjectTest, ReadsEveryTypeWithNamesInAnyCase)
{
    Outcome o = ReadPlane("// a plane\r\n"
                          "FMASS 1.5 // kg\r\n"
                          "vinertia 0.1,-0.2,.3\r\n"
                          "nCount -12\r\n"
                          "strname wing1.dat\r\n"
                          "}\r\n");
    EXPECT_EQ(o.status, -1) << o.out;
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(m_plane.m_nInitCalls, 1);
    const TestPlane::InitVal &r = TestPlane::ms_InitVal;
    EXPECT_FLOAT_EQ(r.fMass, 1.5f);
    EXPECT_EQ(r.vInertia == Vector(0.1f, -0.2f, 0.3f), 1);
    EXPECT_EQ(r.nCount, -12);
    ASSERT_NE(r.strName, nullptr);
    EXPECT_STREQ(r.strName, "WING1.DAT");
    EXPECT_EQ(r.wingList.m_nCount, 0);
}

// An integer keeps its low 16 bits: 70000 - 65536 = 4464, and 32768 - 65536 = -32768.
TEST_F(ProgramableObjectTest, ScalarValuesConvertLikeTheLibrary)
{
    struct Case {
        const char *text;
        float fMass;
        int16_t nCount;
    } cases[] = {
        {"fMass 2 fMass 3 nCount 7 nCount 8 }", 3, 8}, // the last value counts
        {"fMass abc nCount xyz }", 0, 0},              // not a number: 0
        {"fMass 1.25kg nCount 12abc }", 1.25f, 12},    // the number at the start of the word
        {"fMass -3 nCount 70000 }", -3, 4464},         // 16-bit int: 70000 wraps
        {"fMass 0 nCount 32768 }", 0, -32768},
    };
    for (const Case &c : cases) {
        // Set again for each case, so one overwrite is not reported for the cases after it. nGuard
        // directly follows nCount, so a 32-bit store into nCount would change it.
        TestPlane::ms_InitVal.nGuard = 0x5A5A;
        Outcome o = ReadPlane(c.text);
        EXPECT_EQ(o.status, -1) << c.text << o.out;
        EXPECT_FLOAT_EQ(TestPlane::ms_InitVal.fMass, c.fMass) << c.text;
        EXPECT_EQ(TestPlane::ms_InitVal.nCount, c.nCount) << c.text;
        EXPECT_EQ(TestPlane::ms_InitVal.nGuard, 0x5A5A) << c.text;
    }
}

TEST_F(ProgramableObjectTest, ResultIsThatOfInitObjectFromInitStruct)
{
    // A result of 0 is passed on to the caller and is no error: nothing exits, and the status
    // stays -1.
    m_plane.m_bInitResult = 0;
    Outcome o = ReadPlane("fMass 1\r\n}\r\n");
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(m_plane.m_nInitCalls, 1);
}

TEST_F(ProgramableObjectTest, ValuesLeftOutKeepWhatTheRecordHeld)
{
    ASSERT_EQ(ReadPlane("fMass 2\r\nvInertia 1,2,3\r\nnCount 5\r\n}\r\n").status, -1);
    // The second text gives only fMass. The vector and the count checked below come from the first
    // read, so a caller that wants defaults must reset the record itself.
    ASSERT_EQ(ReadPlane("fMass 4\r\n}\r\n").status, -1);
    EXPECT_FLOAT_EQ(TestPlane::ms_InitVal.fMass, 4);
    EXPECT_EQ(TestPlane::ms_InitVal.vInertia == Vector(1, 2, 3), 1);
    EXPECT_EQ(TestPlane::ms_InitVal.nCount, 5);
}

TEST_F(ProgramableObjectTest, ClosingBraceIsAnyWordBeginningWithIt)
{
    // The object ends at the first word beginning with "}"; what follows is not read.
    struct Case {
        const char *text;
        float fMass;
    } cases[] = {
        {"fMass 1 }garbage fMass 2 }", 1},
        {"fMass 1 }\r\nfMass 2\r\n", 1},
        {"// only comments\r\n/x\r\nfMass 6\r\n}}", 6},
    };
    for (const Case &c : cases) {
        Outcome o = ReadPlane(c.text);
        EXPECT_EQ(o.status, -1) << c.text << o.out;
        EXPECT_FLOAT_EQ(TestPlane::ms_InitVal.fMass, c.fMass) << c.text;
    }

    // Reading from an open file stops right after the closing word.
    std::string path = m_dir.Write("two.def", "fMass 7 }end next\r\n");
    File f;
    ASSERT_TRUE(f.Open(path.c_str(), "rb"));
    // This overload works on a file the caller has opened and will close. The word "}end" is
    // consumed whole, so the next word is "next".
    EXPECT_EQ(m_plane.ReadFromFile(f), 1);
    char buf[16];
    f.GetNextWord(buf, sizeof buf, 0);
    EXPECT_STREQ(buf, "next");
    EXPECT_TRUE(f.Close());
}

TEST_F(ProgramableObjectTest, EmptyTableReadsAFileHoldingOnlyTheClosingBrace)
{
    EmptyObject obj;
    // The brace may follow comments, even an indented one with a single slash, and may be the last
    // byte without a line end.
    for (const char *text : {"}\r\n", "// comment\r\n  / another\r\n}\r\n", "}"}) {
        Outcome o = Read(obj, m_dir.Write("general.def", text));
        EXPECT_EQ(o.status, -1) << text << o.out;
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(o.out, "");
    }
}

// Words between "Wing" and the brace, such as "left main wing", are skipped. The second wing gives
// neither fChord, eType nor file, so it takes 0.2, 1 and CLARK_Y.DAT from the shared record; the
// third replaces only the type, with 0.
TEST_F(ProgramableObjectTest, WingBlocksAddOneWingEach)
{
    Outcome o = ReadPlane("fMass 1.5\r\n"
                          "Wing left main wing {\r\n"
                          "  vPos -0.3,0,0\r\n"
                          "  fArea 0.12\r\n"
                          "  fChord 0.2\r\n"
                          "  eType 1\r\n"
                          "  fileAerofoil clark_y.dat\r\n"
                          "}\r\n"
                          "Wing\r\n"
                          "{\r\n"
                          "  vPos 0.3,0,0 fArea 0.13\r\n" // fChord, eType and the file kept from the first
                          "}\r\n"
                          "Wing {tail\r\n" // a word beginning with "{" opens the block
                          "  vPos 0,0,0.8 fArea 0.05 eType 0\r\n"
                          "}\r\n"
                          "}\r\n");
    ASSERT_EQ(o.status, -1) << o.out;
    EXPECT_EQ(o.out, "");
    const WingList &list = TestPlane::ms_InitVal.wingList;
    ASSERT_EQ(list.m_nCount, 3);
    EXPECT_EQ(list.m_nMaxCount, 10);
    struct Expected {
        Vector vPos;
        float fArea, fChord;
        int nType;
        const char *file;
    } expected[] = {
        {Vector(-0.3f, 0, 0), 0.12f, 0.2f, 1, "CLARK_Y.DAT"},
        {Vector(0.3f, 0, 0), 0.13f, 0.2f, 1, "CLARK_Y.DAT"},
        {Vector(0, 0, 0.8f), 0.05f, 0.2f, 0, "CLARK_Y.DAT"},
    };
    for (int i = 0; i < 3; ++i) {
        const TestWing *w = TestPlane::Wing(i);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_vPos == expected[i].vPos, 1) << i;
        EXPECT_FLOAT_EQ(w->m_fArea, expected[i].fArea) << i;
        EXPECT_FLOAT_EQ(w->m_fChord, expected[i].fChord) << i;
        EXPECT_EQ(w->m_nType, expected[i].nType) << i;
        EXPECT_EQ(w->m_strFile, expected[i].file) << i;
    }
    EXPECT_EQ(list.p[3], nullptr);
    EXPECT_FLOAT_EQ(TestPlane::ms_InitVal.fMass, 1.5f);
}

TEST_F(ProgramableObjectTest, ErrorsPrintTheirTextAndEndWithStatusOne)
{
    struct Case {
        const char *name;
        std::string text;
        std::string before; // printed before the error line report
        // Line ends read when the report is made, including one that ends the last word read.
        // "bogus 2" in the second line gives 1, but "bogus" at the end of that line gives 2, since
        // its line end is already consumed.
        int line;
        std::string message;
    } cases[] = {
        {"unknown name", "fMass 1\r\nbogus 2\r\n}\r\n", "Variable 'bogus' not valid", 1, ""},
        {"unknown name, LF", "fMass 1\nbogus 2\n}\n", "Variable 'bogus' not valid", 1, ""},
        {"unknown name at a line end", "fMass 1\r\nbogus\r\n2 }", "Variable 'bogus' not valid", 2, ""},
        // Names are matched whole: the start of a name, or a name run on, is no name.
        {"the start of a wing's name", "fMass 1\r\nWing {\r\nvPos 0,0,0\r\nfArea 1\r\nfCho 0.2\r\n}\r\n}\r\n",
         "Variable 'fCho' not valid", 4, ""},
        {"the start of a name", "fMas 1\r\n}\r\n", "Variable 'fMas' not valid", 0, ""},
        {"a name run on", "fMass 1\r\nfMassive 2\r\n}\r\n", "Variable 'fMassive' not valid", 1, ""},
        {"end of file for a name", "fMass 1\r\n", "", 1, "} missing"},
        {"vector with blanks", "fMass 1\r\nvInertia 1, 2, 3\r\n}\r\n", "", 1, "Can't read Vector"},
        {"vector, LF", "fMass 1\nvInertia 1;2;3\n}\n", "", 2, "Can't read Vector"},
        {"no brace after Wing", "fMass 1\r\nWing\r\nfArea 2\r\n", "", 3, "Missing {"},
        {"required variable missing", "vInertia 1,2,3\r\n}\r\n", "Variable <fMass> need to be initialised", 2, ""},
        {"required wing variable missing", "fMass 1\r\nWing {\r\nfArea 2\r\n}\r\n}\r\n",
         "Variable <vPos> need to be initialised", 4, ""},
    };
    for (const Case &c : cases) {
        // Clears values and wings from the case before. The case with the missing wing variable,
        // for one, leaves a wing in the list that was not counted.
        TestPlane().SetDefaultValueInitVal();
        Outcome o = ReadPlane(c.text);
        EXPECT_EQ(o.status, 1) << c.name;
        // The whole output is compared, so an extra or repeated report fails too.
        EXPECT_EQ(o.out, c.before + ErrorLine(c.line, c.message)) << c.name;
    }
}

TEST_F(ProgramableObjectTest, MissingValueAtTheEndIsReportedAndTheReadGoesOn)
{
    struct Case {
        const char *text;
        std::string then; // the report that finally ends the read
    } cases[] = {
        {"fMass", "} missing"},
        {"fMass 1 vInertia", "Can't read Vector"},
        {"fMass 1 Wing", "Missing {"},
    };
    for (const Case &c : cases) {
        TestPlane().SetDefaultValueInitVal();
        Outcome o = ReadPlane(c.text);
        EXPECT_EQ(o.status, 1) << c.text;
        EXPECT_EQ(o.out, ErrorLine(0, "Unexpected end of file") + ErrorLine(0, c.then)) << c.text;
    }
}

TEST_F(ProgramableObjectTest, EleventhWingBlockExceedsTheList)
{
    std::string text = "fMass 1\r\n";
    for (int i = 0; i < 11; ++i)
        text += "Wing { vPos 0,0,0 fArea 1 }\r\n";
    text += "}\r\n";
    Outcome o = ReadPlane(text);
    EXPECT_EQ(o.status, 1);
    // Eleven line ends come before the eleventh block: one after fMass and ten after the accepted
    // wings. The block is refused before its own line end is read.
    EXPECT_EQ(o.out, ErrorLine(11, "Exceeded max wings"));
    EXPECT_EQ(TestPlane::ms_InitVal.wingList.m_nCount, 10);

    // Without this, the second read would start with ten wings already in the list, because a read
    // adds to what the record holds.
    TestPlane().SetDefaultValueInitVal();
    text = "fMass 1\r\n";
    for (int i = 0; i < 10; ++i)
        text += "Wing { vPos 0,0,0 fArea 1 }\r\n";
    o = ReadPlane(text + "}\r\n");
    EXPECT_EQ(o.status, -1) << o.out;
    EXPECT_EQ(TestPlane::ms_InitVal.wingList.m_nCount, 10);
}

// Whether a required variable was given is tracked for each block, not judged from the record:
// vPos still holds 1,0,0 from the first wing, yet the second is refused. The report shows 8, for
// one line end after fMass, four in the first block and three in the second.
TEST_F(ProgramableObjectTest, SecondWingBlockMustGiveItsOwnRequiredVariables)
{
    Outcome o = ReadPlane("fMass 1\r\n"
                          "Wing {\r\nvPos 1,0,0\r\nfArea 2\r\n}\r\n"
                          "Wing {\r\nfArea 3\r\n}\r\n"
                          "}\r\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "Variable <vPos> need to be initialised" + ErrorLine(8, ""));
    EXPECT_EQ(TestPlane::ms_InitVal.wingList.m_nCount, 1); // the second wing was never counted
}

TEST_F(ProgramableObjectTest, WingThatCannotBeCreated)
{
    NoWingMaker obj;
    std::string path = m_dir.Write("nowing.def", "Wing {\r\n}\r\n}\r\n");
    // Read() is called directly here, so the path for ErrorLine has to be set by hand.
    m_strPath = path;
    Outcome o = Read(obj, path);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, ErrorLine(1, "Can't create new Wing"));
    EXPECT_EQ(NoWingMaker::ms_wingList.m_nCount, 0);
}

// The end entry does not count towards the limit: 100 variables make a table of 101 entries and
// are accepted, and v99 proves that the last one is reachable. One variable more ends the program
// before any value counts, with a text that names no file or line.
TEST_F(ProgramableObjectTest, TableOfAHundredVariablesAtMost)
{
    std::string path = m_dir.Write("wide.def", "v99 2.5 }");
    WideObject hundred(100);
    Outcome o = Read(hundred, path);
    EXPECT_EQ(o.status, -1) << o.out;
    EXPECT_FLOAT_EQ(hundred.value, 2.5f);

    WideObject tooMany(101);
    o = Read(tooMany, path);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "Too many veriables in ProgramableObject::ReadFromFile()");
}

TEST_F(ProgramableObjectTest, FileThatCannotBeOpened)
{
    plat::SetDataDir(m_dir.Path().string());
    EmptyObject obj;
    Outcome o = Read(obj, "Def\\Missing.def");
    // Put back before the checks, as the fixture does not restore the data directory.
    plat::SetDataDir("");
    EXPECT_EQ(o.status, 1);
    // The report shows the name as the caller gave it, backslash included, not a path below the
    // data directory.
    EXPECT_EQ(o.out, "Cannot open file <Def\\Missing.def>\n");
}

TEST_F(ProgramableObjectTest, DosNamesAreFoundBelowTheDataDirectory)
{
    // Stored in upper case with a slash but asked for as "Def\Plane.def", so both the separator
    // and the case have to be translated to find it.
    m_dir.Write("DEF/PLANE.DEF", "fMass 9\r\n}\r\n");
    plat::SetDataDir(m_dir.Path().string());
    Outcome o = Read(m_plane, "Def\\Plane.def");
    plat::SetDataDir("");
    EXPECT_EQ(o.status, -1) << o.out;
    EXPECT_FLOAT_EQ(TestPlane::ms_InitVal.fMass, 9);
}

TEST(ProgramableObjectDeathTest, TableMustBeSet)
{
    class Unset : public ProgramableObject {
    public:
        unsigned char InitObjectFromInitStruct() override { return 1; }
        void SetDefaultValueInitVal() override {}
    };
    TempDir dir;
    std::string path = dir.Write("x.def", "}");
    // The statement runs in a child process, so the assertion ends only that one. The file does
    // exist, which rules out a failed open as the cause of death.
    EXPECT_DEATH(
        {
            Unset u;
            u.ReadFromFile(path.c_str());
        },
        "Assertion failure in File <.*ProgramableObject.cpp>");
}

} // namespace

namespace {

// A definition file with Unix line ends: a comment after a value must not swallow the next line,
// and the error report counts its lines.
TEST_F(ProgramableObjectTest, UnixLineEndsKeepTheLineAfterAComment)
{
    std::string path = std::string(VOLANTOR_FIXTURES) + "/deffile/UnixLineEnds.def";
    Outcome o = Read(m_plane, path);
    // The values before the unknown name are already in the record when the read exits, so they
    // can be checked although the status is 1.
    EXPECT_FLOAT_EQ(TestPlane::ms_InitVal.fMass, 1.5f);
    EXPECT_EQ(TestPlane::ms_InitVal.vInertia == Vector(0.1f, 0.2f, 0.3f), 1);
    EXPECT_EQ(TestPlane::ms_InitVal.nCount, 4);
    // Line 6 holds the unknown name, with more text after it: the report shows line 5.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "Variable 'bogus' not valid\nError in file <" + path + ">   line 5\n");
}

} // namespace
