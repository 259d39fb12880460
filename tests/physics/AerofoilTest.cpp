#include "support/TempDir.h"
#include "physics/Aerofoil.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "screen/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const float kDeg = 3.14159265358979f / 180.0f;

class AerofoilTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetDataDir(dir.Path().string()); }
    void TearDown() override { plat::SetDataDir(""); }

    // Reads an aerofoil file with this text; the console report is dropped.
    Aerofoil *Read(const std::string &name, const std::string &text)
    {
        dir.Write(name, text);
        testing::internal::CaptureStdout();
        Aerofoil *p = CreateAerofoil(name.c_str());
        output = testing::internal::GetCapturedStdout();
        return p;
    }
    // Reads a file that must be refused: returns the exit status and keeps the message.
    int Refused(const std::string &text)
    {
        dir.Write("BAD.DAT", text);
        testing::internal::CaptureStdout();
        int status = -1;
        try {
            CreateAerofoil("BAD.DAT");
        } catch (const plat::ProgramExit &e) {
            status = e.status;
        }
        output = testing::internal::GetCapturedStdout();
        return status;
    }
    static float Cl(const Aerofoil &a, float fDeg)
    {
        float fCl, fCd, fCp;
        a.GetClCdCp(fDeg * kDeg, 0.0f, &fCl, &fCd, &fCp);
        return fCl;
    }

    TempDir dir;
    std::string output;
};

TEST_F(AerofoilTest, SingleRowIsExactAtItsDegreeAndBlendsToZeroAround)
{
    Aerofoil *p = Read("ONE.DAT", "one DATA { 10 0.8 0.04 0.25 }");
    EXPECT_EQ(std::string(p->m_strName), "ONE");
    EXPECT_NE(output.find("Name=<ONE>\n"), std::string::npos);
    EXPECT_NEAR(Cl(*p, 10.0f), 0.8f, 1e-4);
    EXPECT_NEAR(Cl(*p, 9.5f), 0.4f, 1e-3);
    EXPECT_NEAR(Cl(*p, 10.5f), 0.4f, 1e-3);
    EXPECT_EQ(Cl(*p, 30.0f), 0.0f);
    EXPECT_EQ(Cl(*p, -10.0f), 0.0f);
    float fCl, fCd;
    p->GetClCdCp(10.0f * kDeg, 0.0f, &fCl, &fCd, nullptr); // no centre of pressure asked for
    EXPECT_NEAR(fCd, 0.04f, 1e-4);
    p->Release();
}

TEST_F(AerofoilTest, GapsAreFilledLinearlyAndTheCircleWrapsOnLookup)
{
    Aerofoil *p = Read("TWO.DAT", "// a comment\r\ntwo data {\r\n 20 2 0.2 0.3\r\n 0 0 0.01 0.25\r\n 359 -0.1 0.01 0.25\r\n}\r\n");
    EXPECT_NEAR(Cl(*p, 10.0f), 1.0f, 1e-5);
    EXPECT_NEAR(Cl(*p, 10.5f), 1.05f, 1e-4);
    EXPECT_NEAR(p->m_pfCp[10], 0.275f, 1e-6);
    // From 20 the gap runs up to the row at 359 (never across 359 to 0).
    EXPECT_NEAR(p->m_pfCl[100], 2.0f + 80.0f * (-2.1f) / 339.0f, 1e-5);
    // 359.5 degrees lies between index 359 and index 0.
    EXPECT_NEAR(Cl(*p, 359.5f), -0.05f, 1e-4);
    // -5 degrees is index 355 (filled between 20 and 359).
    EXPECT_NEAR(Cl(*p, -5.0f), p->m_pfCl[355], 2e-3);
    // A tiny negative angle wraps to (almost) 360 degrees and is read as 0, not refused.
    EXPECT_NEAR(Cl(*p, -1e-7f / kDeg * kDeg), 0.0f, 1e-3);
    float fCl, fCd;
    p->GetClCdCp(-1e-7f, 0.0f, &fCl, &fCd, nullptr);
    EXPECT_NEAR(fCl, 0.0f, 1e-3);
    p->Release();
}

// Between 359 and 360 degrees the lookup blends the row at 359 with the one at 0, whatever the
// table holds beyond its last degree: here 0 degrees differs from what lies past 359.
TEST_F(AerofoilTest, TheCircleClosesFrom359BackTo0)
{
    Aerofoil *p = Read("RING.DAT", "ring DATA { 0 0.6 0.02 0.3 180 0.1 1.2 0.5 359 -0.2 0.06 0.4 }");
    float fCl, fCd, fCp;
    p->GetClCdCp(359.5f * kDeg, 0.0f, &fCl, &fCd, &fCp);
    EXPECT_NEAR(fCl, 0.2f, 1e-4);
    EXPECT_NEAR(fCd, 0.04f, 1e-4);
    EXPECT_NEAR(fCp, 0.35f, 1e-4);
    EXPECT_NEAR(Cl(*p, -0.25f), 0.6f - 0.25f * 0.8f, 1e-4); // the same from below 0
    p->Release();
}

TEST_F(AerofoilTest, SymmetricalMirrorsTheNegativeHalf)
{
    Aerofoil *p = Read("SYM.DAT", "sym SYMMETRICAL data { 0 0 0.01 0.25 10 1 0.02 0.25 180 0.5 0.03 0.75 } "
                                  "SHAPE { 0 0 50 6 100 0 }");
    EXPECT_EQ(p->m_bSymmetrical, 1);
    EXPECT_NEAR(Cl(*p, 350.0f), -1.0f, 1e-5);
    EXPECT_NEAR(p->m_pfCd[350], 0.02f, 1e-6);
    // Index 180 takes the negated value of itself.
    EXPECT_EQ(p->m_pfCl[180], -0.5f);
    ASSERT_EQ(p->m_nShapeCount, 3);
    EXPECT_EQ(p->m_pshape[1].fU, 6.0f);
    EXPECT_EQ(p->m_pshape[1].fL, -6.0f);
    p->Release();
}

TEST_F(AerofoilTest, InstancesAreSharedByExactFileName)
{
    dir.Write("a.dat", "A DATA { 0 1 0 0 }");
    dir.Write("A.DAT", "B DATA { 0 2 0 0 }");
    testing::internal::CaptureStdout();
    Aerofoil *p1 = CreateAerofoil("a.dat");
    Aerofoil *p2 = CreateAerofoil("a.dat");
    Aerofoil *p3 = CreateAerofoil("A.DAT");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(p1, p2);
    EXPECT_NE(p1, p3);
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nCount, 2);
    int nEntry = -1;
    for (int i = 0; i < Aerofoil::MAX_AEROFOILS; ++i)
        if (Aerofoil::ms_AerofoilList.p[i] == p1)
            nEntry = i;
    ASSERT_GE(nEntry, 0);
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nReferenceCount[nEntry], 2);
    p1->Release();
    EXPECT_EQ(Aerofoil::ms_AerofoilList.p[nEntry], p1);
    p2->Release();
    // Destroyed at the second release; its entry is never matched again.
    EXPECT_EQ(Aerofoil::ms_AerofoilList.p[nEntry], nullptr);
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nCount, 1);
    p3->Release();
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nCount, 0);
}

TEST_F(AerofoilTest, AFileBeyondTheRegistrysRoomIsRefused)
{
    Aerofoil *p[Aerofoil::MAX_AEROFOILS];
    testing::internal::CaptureStdout();
    for (int i = 0; i < Aerofoil::MAX_AEROFOILS; ++i) {
        const std::string name = "F" + std::to_string(i) + ".DAT";
        dir.Write(name, "F DATA { 0 0 0 0 }");
        p[i] = CreateAerofoil(name.c_str());
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Refused("F DATA { 0 0 0 0 }"), 1);
    EXPECT_EQ(output, "Can't create more than MAX_AEROFOILS");
    for (Aerofoil *a : p)
        a->Release();
}

TEST_F(AerofoilTest, FileErrorsAreReportedWithTheFileNameAndExitOne)
{
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"X PROFILE { 0 0 0 0 }", "Word 'SYMMETRICAL' or 'DATA' must follow the name of the aerofoil in Aerofoil file <BAD.DAT>\n"},
        {"X DATA 0 0 0 0 }", "Missing '{' after DATA  in Aerofoil file <BAD.DAT>\n"},
        {"X DATA { 0 0 } }", "misplaced  '}' in DATA in Aerofoil file <BAD.DAT>\n"},
        {"X DATA { 0 0 0 0", "Too much data. Increase MAX_DATA for Aerofoil file <BAD.DAT>\n"},
        {"X DATA { 0 0 0 0 } SHAPE 0 0 0 }", "Missing '{' after SHAPE  in Aerofoil file <BAD.DAT>\n"},
        {"X DATA { 0 0 0 0 } SHAPE { 0 1 }", "misplaced  '}' in SHAPE in Aerofoil file <BAD.DAT>\n"},
        {"X DATA { 0 0 0 0 } SHAPE { 0 1 1", "Too much data in SHAPE. Increase MAX_SHAPE for Aerofoil file <BAD.DAT>\n"},
        {"X DATA { 360 0 0 0 }", "Angle of attack 360 is not in 0 to 359 in DATA in Aerofoil file <BAD.DAT>\n"},
        {"X DATA { -10 0 0 0 }", "Angle of attack -10 is not in 0 to 359 in DATA in Aerofoil file <BAD.DAT>\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Refused(c.text), 1) << c.text;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.text << "\n" << output;
    }
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nCount, 0);

    testing::internal::CaptureStdout();
    int status = -1;
    try {
        CreateAerofoil("MISSING.DAT");
    } catch (const plat::ProgramExit &e) {
        status = e.status;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open Aerofoil file <MISSING.DAT>\n");
}

TEST_F(AerofoilTest, NumbersAreTheirLongestDecimalPrefix)
{
    struct Case {
        const char *word;
        float value;
    } cases[] = {{"1.5", 1.5f}, {"-0.25X", -0.25f}, {".5", 0.5f}, {"2E1", 20.0f}, {"3E", 3.0f},
                 {"X1", 0.0f},  {"NAN", 0.0f},     {"INF", 0.0f}, {"0X10", 0.0f}, {"", 0.0f}};
    for (const Case &c : cases)
        EXPECT_EQ(Aerofoil::NumberFromWord(c.word), c.value) << c.word;
}

TEST_F(AerofoilTest, ThePlotsDrawOnTheScreen)
{
    Aerofoil *p = Read("PLOT.DAT", "plot DATA { 0 0 0.01 0.25 90 0 1.8 0.5 179 0 0.02 0.75 } SHAPE { 0 0 0 50 -6 2 100 0 0 }");
    plat::Screen &screen = plat::GetScreen();
    screen.SetActivePage(0);
    screen.SetViewport(0, 0, 639, 349, true);
    screen.ClearDevice();
    p->DrawShape();
    // The chord line in colour 8 and the shape's stations in 14 and 15.
    EXPECT_EQ(screen.Pixel(0, 95, 50), 8);
    EXPECT_EQ(screen.Pixel(0, 300, 30), 14); // the station at 50, between its upper and lower points
    screen.ClearDevice();
    p->DrawCoefficients();
    EXPECT_EQ(screen.Pixel(0, 5, 220), 8); // the horizontal axis
    // At 90 degrees the drag curve is at 220 - 70 * 1.8.
    const int x90 = static_cast<int>((180.0f + 90.0f) * 1.7f + 10.0f);
    EXPECT_EQ(screen.Pixel(0, x90, static_cast<int>(220.0f - 70.0f * 1.8f)), 5);
    screen.ClearDevice();
    p->Release();
}

// Numbers far beyond the screen are drawn towards the edge they lie beyond: a station at 1e30
// behind the leading edge draws its upper surface on to the right-hand edge, and a drag of 1e30
// leaves the rest of the curves in place.
TEST_F(AerofoilTest, PlotsOfHugeNumbersRunToTheScreenEdge)
{
    Aerofoil *p = Read("HUGE.DAT", "huge DATA { 0 0 1e30 0.25 90 0 1.8 0.5 } SHAPE { 0 0 0 1e30 0 0 }");
    plat::Screen &screen = plat::GetScreen();
    screen.SetActivePage(0);
    screen.SetViewport(0, 0, 639, 349, true);
    screen.ClearDevice();
    p->DrawShape();
    EXPECT_EQ(screen.Pixel(0, 400, 50), 15);
    EXPECT_EQ(screen.Pixel(0, 639, 50), 15);
    screen.ClearDevice();
    p->DrawCoefficients();
    const int x90 = static_cast<int>((180.0f + 90.0f) * 1.7f + 10.0f);
    EXPECT_EQ(screen.Pixel(0, x90, static_cast<int>(220.0f - 70.0f * 1.8f)), 5);
    screen.ClearDevice();
    p->Release();
}

} // namespace

namespace {

// The four shipped tables, each made for its surface from the NACA 0012 section (lift slope 0.11
// a degree) with the lifting-line corrections of its aspect ratio.
struct ShippedTable {
    const char *strFile;
    float fAspectRatio;
    float fZeroLift;       // degrees
    float fStallFrom, fStallTo; // where the lift is highest, degrees
};

TEST(AerofoilDataTest, TheShippedTablesHaveTheirSurfacesCharacter)
{
    const ShippedTable tables[] = {
        {"AEROFOIL\\WING.DAT", 5.0f, -3.2f, 15.0f, 18.0f},
        // The tailplane stalls at 14 degrees of its own angle, 23 of the wing's: after the wing.
        {"AEROFOIL\\TAIL.DAT", 4.2f, 0.0f, 13.0f, 16.0f},
        {"AEROFOIL\\FIN.DAT", 1.4f, 0.0f, 25.0f, 27.0f},
        {"AEROFOIL\\FUSELAGE.DAT", 0.2f, 0.0f, 40.0f, 90.0f},
    };
    plat::SetDataDir(VOLANTOR_DATA_DIR);
    for (const ShippedTable &t : tables) {
        SCOPED_TRACE(t.strFile);
        testing::internal::CaptureStdout();
        Aerofoil *p = CreateAerofoil(t.strFile);
        testing::internal::GetCapturedStdout();
        auto cl = [p](float fDeg) {
            float fCl, fCd;
            p->GetClCdCp(fDeg * kDeg, 0.0f, &fCl, &fCd, nullptr);
            return fCl;
        };
        auto cd = [p](float fDeg) {
            float fCl, fCd;
            p->GetClCdCp(fDeg * kDeg, 0.0f, &fCl, &fCd, nullptr);
            return fCd;
        };
        const float k = 1.0f / (3.14159265f * 0.8f * t.fAspectRatio);
        // Lift slope a0 / (1 + a0 k), a0 = 0.11 a degree; the downwash takes 45 % off the tail's.
        const float a0 = 0.11f / kDeg;
        float fSlope = a0 / (1.0f + a0 * k) * kDeg;
        if (std::string(t.strFile).find("TAIL") != std::string::npos)
            fSlope *= 0.55f;
        EXPECT_NEAR(cl(t.fZeroLift + 2.0f) - cl(t.fZeroLift), 2.0f * fSlope, 0.2f * 2.0f * fSlope);
        EXPECT_NEAR(cl(t.fZeroLift), 0.0f, 0.04f);
        // Induced drag Cl^2 / (pi e AR) on top of the section's 0.01 or so.
        EXPECT_NEAR(cd(t.fZeroLift + 4.0f) - cd(t.fZeroLift), k * cl(t.fZeroLift + 4.0f) * cl(t.fZeroLift + 4.0f), 0.006f);
        // The stall, and no lift past it above the stall's.
        float fBest = -10.0f, fBestAt = 0.0f;
        for (float f = 0.0f; f <= 90.0f; f += 1.0f)
            if (cl(f) > fBest) {
                fBest = cl(f);
                fBestAt = f;
            }
        EXPECT_GE(fBestAt, t.fStallFrom);
        EXPECT_LE(fBestAt, t.fStallTo);
        // Square to the flow the drag is that of a flat plate of this aspect ratio.
        EXPECT_NEAR(cd(90.0f), 1.11f + 0.018f * t.fAspectRatio, 0.01f);
        EXPECT_NEAR(cd(-90.0f), 1.11f + 0.018f * t.fAspectRatio, 0.01f);
        for (float f = -180.0f; f < 180.0f; f += 0.5f)
            EXPECT_LT(std::fabs(cl(f)), 1.5f) << f;
        p->Release();
    }
    plat::SetDataDir("");
}

} // namespace
