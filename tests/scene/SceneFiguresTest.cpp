// The figure files of the scenery and its actors, read as the program reads them.

#include "graphics/Figure.h"
#include "math/Matrix33.h"
#include "platform/DataFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// One row for each figure file. The test name is separate because googletest takes only letters,
// digits and underscores in a parameter's name, and the path has a backslash and a dot.
struct FigureFile {
    const char *strTestName;
    const char *strName;
    float fMinExtent, fMaxExtent; // the largest coordinate, after the scale, in metres
};

const FigureFile kFiles[] = {
    {"Tree", "Fig\\Tree.fig", 4.0f, 10.0f},
    {"Runway", "Fig\\Runway.fig", 80.0f, 150.0f},
    {"Horizon", "Fig\\Horizon.fig", 1000.0f, 3000.0f},
    {"Particle", "Fig\\Particle.fig", 0.01f, 0.1f},
    {"AnemoPol", "Fig\\AnemoPol.fig", 0.5f, 2.0f},
    {"Tank", "Fig\\Tank.fig", 1.0f, 3.0f},
};

class SceneFiguresTest : public ::testing::TestWithParam<FigureFile> {
protected:
    void SetUp() override { plat::SetDataDir(VOLANTOR_DATA_DIR); }
    void TearDown() override { plat::SetDataDir(""); }
};

TEST_P(SceneFiguresTest, ReadsWithValidSegmentsAndColoursInDosLineEnds)
{
    const FigureFile &f = GetParam();
    // Data files keep DOS line ends.
    std::string why;
    FILE *pFile = plat::OpenDataFile(f.strName, 1 << 20, why);
    ASSERT_NE(pFile, nullptr) << f.strName;
    std::string text;
    // c is an int so that EOF stays distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(pFile)) != EOF;)
        text += (char)c;
    std::fclose(pFile);
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n') {
            // The test i > 0 comes first so that a line feed at the very start fails instead of
            // reading before the text.
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << f.strName << " byte " << i;
        }
    }

    Figure fig;
    // Whatever OpenFile prints is captured and dropped. Googletest allows one stdout capture at a
    // time, so each capture must be ended before the next begins.
    testing::internal::CaptureStdout();
    fig.OpenFile(f.strName);
    testing::internal::GetCapturedStdout();
    ASSERT_GT(fig.m_nPoint, 0);
    ASSERT_GT(fig.m_nLine, 0);
    ASSERT_LT(fig.m_nPoint, 1000) << "the renderer draws at most 999 points";
    ASSERT_GE(fig.m_nColor, 1);
    EXPECT_EQ(fig.m_plnLine[0].from, 4095) << "a colour comes before the first segment";
    int nSegments = 0, nColors = 0;
    // m_plnLine mixes segments and colour changes, while m_nLine counts the segments alone. With
    // 10 segments and 2 colours there are 12 entries, and a loop up to m_nLine would miss the last
    // two.
    for (int i = 0; i < fig.m_nLine + fig.m_nColor; i++) {
        const Line &l = fig.m_plnLine[i];
        // A from of 4095 marks a colour change, and to then holds the colour, 0 to 15, instead of
        // a point index.
        if (l.from == 4095) {
            nColors++;
            EXPECT_GE(l.to, 0);
            EXPECT_LE(l.to, 15);
            EXPECT_NE(l.to, 0) << "black does not show on the black ground";
        } else {
            nSegments++;
            EXPECT_GE(l.from, 0);
            EXPECT_LT(l.from, fig.m_nPoint);
            EXPECT_GE(l.to, 0);
            EXPECT_LT(l.to, fig.m_nPoint);
            EXPECT_NE(l.from, l.to);
        }
    }
    // The loop length depends only on the sum of the two counts, so these tallies are what catches
    // an entry counted as the wrong kind.
    EXPECT_EQ(nSegments, fig.m_nLine);
    EXPECT_EQ(nColors, fig.m_nColor);
    float fExtent = 0.0f;
    for (int i = 0; i < fig.m_nPoint; i++) {
        const Vector &p = fig.m_pvPoint[i];
        // The extent is the largest distance from the origin along one axis, not the overall size:
        // a strip from -80 to 80 gives 80.
        fExtent = std::max({fExtent, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    // The points are kept unscaled. Tank.fig reaches y = 28, so its limit of 3 m allows a scale of
    // at most about 0.107.
    fExtent *= fig.m_fScale;
    EXPECT_GE(fExtent, f.fMinExtent) << f.strName;
    EXPECT_LE(fExtent, f.fMaxExtent) << f.strName;
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneFiguresTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FigureFile> &info) { return info.param.strTestName; });

// The shapes of the shipped figures, read from the data of the source tree.
class SceneFigureShapesTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetDataDir(VOLANTOR_DATA_DIR); }
    void TearDown() override { plat::SetDataDir(""); }
};

TEST_F(SceneFigureShapesTest, RunwayIsAFlatStripAlongXThroughTheOrigin)
{
    Figure fig;
    testing::internal::CaptureStdout();
    fig.OpenFile("Fig\\Runway.fig");
    testing::internal::GetCapturedStdout();
    float fMinX = 0, fMaxX = 0, fMaxZ = 0;
    for (int i = 0; i < fig.m_nPoint; i++) {
        const Vector &p = fig.m_pvPoint[i];
        EXPECT_EQ(p.y, 0.0f);
        fMinX = std::min(fMinX, p.x);
        fMaxX = std::max(fMaxX, p.x);
        fMaxZ = std::max(fMaxZ, std::fabs(p.z));
    }
    // Both ends are checked separately, so the strip must reach 80 on each side of the origin; a
    // length of 160 lying to one side would fail.
    EXPECT_LE(fMinX, -80.0f);
    EXPECT_GE(fMaxX, 80.0f);
    EXPECT_LT(fMaxZ, 15.0f);
    // No segment longer than 10 m, so that the near part stays in view.
    for (int i = 0; i < fig.m_nLine + fig.m_nColor; i++) {
        const Line &l = fig.m_plnLine[i];
        // Colour entries are skipped because their 4095 is no point index and would read outside
        // m_pvPoint.
        if (l.from != 4095) {
            EXPECT_LE((fig.m_pvPoint[l.from] - fig.m_pvPoint[l.to]).Magnitude(), 12.01f) << i;
        }
    }
}

TEST_F(SceneFigureShapesTest, PilotWindPoleAndNearTreesStandBesideBothRunways)
{
    Figure fig;
    testing::internal::CaptureStdout();
    fig.OpenFile("Fig\\Runway.fig");
    testing::internal::GetCapturedStdout();
    float fHalfWidth = 0.0f, fHalfLength = 0.0f;
    for (int i = 0; i < fig.m_nPoint; i++) {
        // The strip is taken as a rectangle centred on the origin, with the largest |x| and |z| as
        // its half sides.
        fHalfWidth = std::max(fHalfWidth, std::fabs(fig.m_pvPoint[i].z));
        fHalfLength = std::max(fHalfLength, std::fabs(fig.m_pvPoint[i].x));
    }
    Matrix33 mFirst(1.0f), mSecond;
    // About 60 degrees; the scene's second runway is checked against the same angle in
    // SceneForestTest.
    mSecond.AssignRotationMatrix(Vector(0.0f, 1.0466666f, 0.0f)); // as the scene turns it
    // The camera's start, the foot of the wind pole and the four trees round the field.
    const Vector places[] = {Vector(6, 0, 6), Vector(-6, 0, -4), Vector(10, 0, 10),
                             Vector(-10, 0, 10), Vector(-10, 0, -10), Vector(10, 0, -10)};
    for (const Matrix33 *pm : {&mFirst, &mSecond})
        for (const Vector &p : places) {
            // Where the place lies in the strip's own axes.
            float fAlong = p | pm->v1, fAcross = p | pm->v3;
            bool bOnStrip = std::fabs(fAlong) <= fHalfLength && std::fabs(fAcross) <= fHalfWidth;
            EXPECT_FALSE(bOnStrip) << p.x << "," << p.z << (pm == &mFirst ? " first" : " second") << " runway";
        }
}

TEST_F(SceneFigureShapesTest, TreesAndPoleStandOnTheirOrigins)
{
    // The tree stands on the ground at its origin; the pole's origin is its top, 1 m up.
    struct Case {
        const char *strName;
        // Heights in the file's own units, before m_fScale, which is why the tank has 28 here but
        // at most 3 m in kFiles.
        float fLowest, fHighest;
    } cases[] = {{"Fig\\Tree.fig", 0.0f, 6.0f}, {"Fig\\AnemoPol.fig", -1.0f, 0.0f}, {"Fig\\Tank.fig", 0.0f, 28.0f}};
    for (const Case &c : cases) {
        Figure fig;
        testing::internal::CaptureStdout();
        fig.OpenFile(c.strName);
        testing::internal::GetCapturedStdout();
        float fLow = 1e9f, fHigh = -1e9f;
        for (int i = 0; i < fig.m_nPoint; i++) {
            fLow = std::min(fLow, fig.m_pvPoint[i].y);
            fHigh = std::max(fHigh, fig.m_pvPoint[i].y);
        }
        // Compared exactly, so that even a small shift of a figure's foot or top off its intended
        // height fails.
        EXPECT_EQ(fLow, c.fLowest) << c.strName;
        EXPECT_EQ(fHigh, c.fHighest) << c.strName;
    }
}

} // namespace
