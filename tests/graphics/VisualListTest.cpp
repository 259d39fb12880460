/*
 * Exercises the fixed-size table of visuals through the ids it hands out, which are indexes into
 * m_pVisual. Init sets the number of slots and has to come before the first AddVisual. A slot
 * whose figure pointer is null is free and can be given out again. The cases cover reuse of slots,
 * changes made through an id, a full table, and the misuse that ends in an assertion.
 */
#include "graphics/VisualList.h"

#include "graphics/Figure.h"

#include <gtest/gtest.h>

namespace {

TEST(VisualListTest, LowestFreeSlotFirstAndRemovalById)
{
    VisualList list;
    ASSERT_TRUE(list.Init(8));
    Figure fig;
    Vector scale(1, 2, 3), pos;
    Matrix33 sys(1.0f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.AddVisual(&fig, scale, &pos, &sys, -1), i);
    // Slot 3 is freed before slot 1, yet 1 is handed out first: the lowest index wins, not the
    // longest free. With both refilled, the next add gets 5.
    list.RemoveVisual(3);
    EXPECT_EQ(list.m_pVisual[3].m_pFig, nullptr);
    list.RemoveVisual(1);
    EXPECT_EQ(list.AddVisual(&fig, scale, &pos, &sys, 14), 1);
    EXPECT_EQ(list.AddVisual(&fig, scale, &pos, &sys, -1), 3);
    EXPECT_EQ(list.AddVisual(&fig, scale, &pos, &sys, -1), 5);

    const Visual &v = list.m_pVisual[1];
    EXPECT_EQ(v.m_pFig, &fig);
    // Position and orientation are held by address, so the caller's objects must outlive the
    // visual.
    EXPECT_EQ(v.m_pvPos, &pos);
    EXPECT_EQ(v.m_pmSys, &sys);
    EXPECT_EQ(v.m_nColor, 14);
    // The scale is a copy: the caller's vector may change afterwards.
    scale = 9.0f;
    EXPECT_TRUE(v.m_vScale == Vector(1, 2, 3));
}

TEST(VisualListTest, SetScaleAndSetColor)
{
    VisualList list;
    list.Init(2);
    Figure fig;
    Vector one(1, 1, 1), pos;
    Matrix33 sys(1.0f);
    int id = list.AddVisual(&fig, one, &pos, &sys, -1);
    Vector s(0.3f, 0.3f, 0.3f);
    list.SetScale(id, &s);
    EXPECT_TRUE(list.m_pVisual[id].m_vScale == s);
    list.m_pVisual[id].SetColor(8);
    EXPECT_EQ(list.m_pVisual[id].m_nColor, 8);
}

// A full list refuses the visual with -1 and stays as it was; removing or scaling the refused
// visual does nothing.
TEST(VisualListTest, FullListRefusesTheVisual)
{
    VisualList list;
    list.Init(2);
    Figure fig, other;
    Vector one(1, 1, 1), pos;
    Matrix33 sys(1.0f);
    list.AddVisual(&fig, one, &pos, &sys, -1);
    list.AddVisual(&fig, one, &pos, &sys, -1);
    int id = list.AddVisual(&other, one, &pos, &sys, 3);
    EXPECT_EQ(id, -1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list.m_pVisual[i].m_pFig, &fig);
        EXPECT_EQ(list.m_pVisual[i].m_nColor, -1);
    }
    Vector s(5, 5, 5);
    // The id is -1 here, which both calls accept silently, so a caller need not check whether its
    // add was refused.
    list.SetScale(id, &s);
    list.RemoveVisual(id);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list.m_pVisual[i].m_pFig, &fig);
        EXPECT_TRUE(list.m_pVisual[i].m_vScale == one);
    }
}

TEST(VisualListDeathTest, ProgrammingErrorsAreAsserted)
{
    VisualList list;
    list.Init(3);
    Figure fig;
    Vector one(1, 1, 1), pos;
    Matrix33 sys(1.0f);
    list.AddVisual(&fig, one, &pos, &sys, -1);
    // Each death statement runs in a child process, so the list here keeps its one visual in slot
    // 0 throughout.
    EXPECT_DEATH(list.RemoveVisual(1), "Assertion failure in File <src/graphics/VisualList.cpp>"); // free slot
    EXPECT_DEATH(list.RemoveVisual(3), "Assertion failure in File <src/graphics/VisualList.cpp>"); // out of range
    // Only -1 is the refused id; other negative values assert.
    EXPECT_DEATH(list.RemoveVisual(-2), "Assertion failure in File <src/graphics/VisualList.cpp>");
    EXPECT_DEATH(list.SetScale(3, &one), "Assertion failure in File <src/graphics/VisualList.cpp>");
    EXPECT_DEATH(list.Init(3), "Assertion failure in File <src/graphics/VisualList.cpp>"); // already has slots
    // Without Init, adding asserts instead of returning -1 as a full list does.
    VisualList none;
    EXPECT_DEATH(none.AddVisual(&fig, one, &pos, &sys, -1), "Assertion failure in File <src/graphics/VisualList.cpp>");
}

} // namespace
