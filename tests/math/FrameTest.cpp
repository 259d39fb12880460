/*
 * Checks the starting values of a frame, the origin with unit axes, and that a position and
 * direction pair starts at zero and is copied whole.
 */
#include "math/Frame.h"
#include "math/VectorPosDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTest, DefaultFrameIsAtTheOriginWithIdentityOrientation)
{
    Frame f;
    EXPECT_EQ(f.m_vPos == Vector(0, 0, 0), 1);
    EXPECT_EQ(f.m_mSys.v1 == Vector(1, 0, 0), 1);
    EXPECT_EQ(f.m_mSys.v2 == Vector(0, 1, 0), 1);
    EXPECT_EQ(f.m_mSys.v3 == Vector(0, 0, 1), 1);
}

TEST(FrameTest, VectorPosDirStartsZeroAndCopiesBothMembers)
{
    VectorPosDir a;
    EXPECT_EQ(a.m_vDir == Vector(0, 0, 0), 1);
    EXPECT_EQ(a.m_vPos == Vector(0, 0, 0), 1);
    a.m_vDir = Vector(1, 2, 3);
    a.m_vPos = Vector(-1, 0, 5);
    VectorPosDir b(a);
    VectorPosDir c;
    // Assignment is checked apart from copy construction, and the two members hold different
    // values so that a mix-up would show.
    c = a;
    EXPECT_EQ(b.m_vDir == a.m_vDir && b.m_vPos == a.m_vPos, 1);
    EXPECT_EQ(c.m_vDir == a.m_vDir && c.m_vPos == a.m_vPos, 1);
}

} // namespace
