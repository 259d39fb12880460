// Trainer.def files the aircraft cannot be built from: each ends the program with one line that
// names the file and the fault, before anything is stepped.
#include "sim/Main.h"
#include "support/TempDir.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyboardController.h"
#include "physics/Aircraft.h"
#include "support/AircraftBuilder.h"
#include "physics/Wing.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "scene/Weather.h"
#include "support/FakeBackend.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

// Each test works on its own temporary copy of the shipped data, so it can rewrite or delete files
// there without touching the originals or another test's files. Texts are derived from trainer,
// written with WriteDef and tried with Build, whose status and output the test then checks.
class AircraftDefinitionTest : public ::testing::Test {
protected:
    // A copy of the shipped data in dir (the application object reads its figures as it is built).
    static std::string CopiedData(const TempDir &dir)
    {
        std::filesystem::copy(VOLANTOR_DATA_DIR, dir.Path() / "data", std::filesystem::copy_options::recursive);
        return (dir.Path() / "data").string();
    }
    void SetUp() override
    {
        trainer = ReadText(dir.Path() / "data" / "Def" / "Trainer.def");
    }
    // The trainer's file with one text replaced by another.
    std::string Changed(const std::string &from, const std::string &to) const
    {
        std::string s = trainer;
        // Only the first match is replaced, which lets a case pick its wing by the value that wing
        // holds. A text that is not found fails the test here and comes back unchanged; otherwise
        // an edit that changed nothing would look like a fault the loader had missed.
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            s.replace(at, from.size(), to);
        return s;
    }
    void WriteDef(const std::string &text) const { dir.Write("data/Def/Trainer.def", text); }
    // Builds an aircraft; returns the exit status (0 when it was built) and keeps the output.
    int Build()
    {
        // The chord is copied out while the aircraft is at hand; p[1] is the wing of the block
        // marked 1.
        return builder.Build([&](const Aircraft &aircraft) { chord1 = aircraft.m_WingList.p[1]->m_fChord; });
    }

    FakeBackend backend;
    TempDir dir;
    // Members are built in this order: dir must exist before CopiedData fills it, and builder
    // before output refers to it. SetUp then reads trainer from the finished copy.
    AircraftBuilder builder{CopiedData(dir)};
    std::string &output = builder.output;
    std::string trainer;
    float chord1 = 0.0f;
};

TEST_F(AircraftDefinitionTest, FaultsEndTheProgramNamingTheFile)
{
    const size_t wing4 = trainer.find("Wing {     // 4");
    ASSERT_NE(wing4, std::string::npos);
    // The cut drops wing 4 and everything after it, including the brace that closes the enclosing
    // block, so one is put back. Wings 0 to 3 remain, the 4 of the message.
    const std::string fourWings = trainer.substr(0, wing4) + "}\r\n";
    struct Case {
        std::string text;
        const char *message;
    } cases[] = {
        {fourWings, "Aircraft file <Def\\Trainer.def> gives 4 wings; at least 5 are needed\n"},
        {Changed("fMass      1.5", "fMass      0"), "Aircraft file <Def\\Trainer.def>: the mass fMass must be above 0\n"},
        {Changed("vInertia   0.05,0.09,0.04", "vInertia   0.05,0,0.04"),
         "Aircraft file <Def\\Trainer.def>: every moment of inertia of vInertia must be above 0\n"},
        {Changed("eWingTypeForSlide                     1", "eWingTypeForSlide                     3"),
         "Aircraft file <Def\\Trainer.def>: wing 0 has eWingTypeForSlide 3; only 0, 1 and 2 are known\n"},
        {Changed("eWingTypeForSlide                     2", "eWingTypeForSlide                     -1"),
         "Aircraft file <Def\\Trainer.def>: wing 1 has eWingTypeForSlide -1; only 0, 1 and 2 are known\n"},
    };
    // Each text starts from the untouched trainer, so one fault is present at a time.
    for (const Case &c : cases) {
        WriteDef(c.text);
        EXPECT_EQ(Build(), 1) << c.message;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    std::filesystem::remove(dir.Path() / "data" / "Def" / "Trainer.def");
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(output.find("Cannot open aircraft file <Def\\Trainer.def>\n"), std::string::npos) << output;
}

TEST_F(AircraftDefinitionTest, AFigureWithoutTheControlSurfacePointsIsRefused)
{
    // The figure agrees with its own counts, 2 points and 1 line, and the aircraft file is
    // unchanged, so what is refused is the number of points: 2 where 50 are needed.
    dir.Write("data/Fig/Trainer.fig", "POINTS 2 COLORS 0 LINES 1 BEGIN POINTS 0,0,0 1,0,0 END POINTS "
                                      "BEGIN LINES 0,1 END LINES");
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(output.find("Figure file <Fig\\Trainer.fig> has 2 points; the aircraft needs at least 50\n"),
              std::string::npos)
        << output;
}

TEST_F(AircraftDefinitionTest, AWingBlockKeepsWhatTheBlockBeforeGave)
{
    // The right wing half gives no chord: it keeps the left one's.
    const size_t wing1 = trainer.find("Wing {     // 1");
    // Searching from the heading of wing 1 passes over the chord of wing 0, which must stay as the
    // value to inherit.
    const size_t chord = trainer.find("fChord", wing1);
    const size_t eol = trainer.find("\r\n", chord);
    // eol + 2 steps over the carriage return and newline, so the name, its value and the line
    // ending go together.
    WriteDef(trainer.substr(0, chord) + trainer.substr(eol + 2));
    ASSERT_EQ(Build(), 0) << output;
    EXPECT_FLOAT_EQ(chord1, 0.2145f);
}

// The trainer's file without a line that names any of these variables.
std::string Without(std::string text, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        for (size_t at; (at = text.find(name)) != std::string::npos;) {
            // On the first line rfind finds no newline and returns npos; adding 1 wraps that to 0,
            // the start of the text.
            const size_t begin = text.rfind('\n', at) + 1;
            text.erase(begin, text.find('\n', at) + 1 - begin);
        }
    return text;
}

TEST_F(AircraftDefinitionTest, AFileWithoutTheNewerVariablesFliesWithTheOldConstants)
{
    struct InForce {
        // -1 is none of the values expected below, so a figure that was not filled in cannot pass
        // for a default of 0.
        float fDrag = -1.0f, fTail = -1.0f, fNose = -1.0f, fPitch = -1.0f, fFraction = -1.0f;
    };
    auto Read = [&](const std::string &text) {
        WriteDef(text);
        InForce f;
        EXPECT_EQ(builder.Build([&](const Aircraft &a) {
            f = {a.m_fFuselageDragFactor, a.m_fTailWheelSteering, a.m_fNoseWheelSteering, a.m_fPitchSpeed,
                 a.ThrustFraction(20.0f)};
        }),
                  0)
            << output;
        return f;
    };
    const std::string without = Without(trainer, {"fFuselageDragFactor", "fTailWheelSteeringDeg",
                                                  "fNoseWheelSteeringDeg", "Thrust.fPitchSpeed"});
    const InForce old = Read(without);
    EXPECT_EQ(old.fDrag, 0.00992249993026256f) << "the fixed fuselage drag";
    EXPECT_EQ(old.fTail, 0.0f) << "a tail wheel that does not steer";
    EXPECT_EQ(old.fNose, 0.0f) << "nor a nose wheel";
    EXPECT_EQ(old.fPitch, 0.0f);
    EXPECT_EQ(old.fFraction, 1.0f) << "the thrust at any speed";
    // Given, they are read (steering in radians).
    const InForce given = Read("fFuselageDragFactor 0.003\r\nfTailWheelSteeringDeg 30\r\n"
                               "fNoseWheelSteeringDeg 20\r\nThrust.fPitchSpeed 40\r\n" +
                               without);
    EXPECT_FLOAT_EQ(given.fDrag, 0.003f);
    // The file gives degrees: 30 becomes about 0.5236 radians, and the 20 of the nose wheel about
    // 0.3491.
    EXPECT_FLOAT_EQ(given.fTail, 30.0f * 3.14159265f / 180.0f);
    EXPECT_FLOAT_EQ(given.fNose, 20.0f * 3.14159265f / 180.0f);
    EXPECT_FLOAT_EQ(given.fPitch, 40.0f);
    // Read asks for the fraction at a speed of 20, half the pitch speed of 40, and half the thrust
    // is left; with a pitch speed of 0 the same call gave 1.
    EXPECT_FLOAT_EQ(given.fFraction, 0.5f);
}

} // namespace
