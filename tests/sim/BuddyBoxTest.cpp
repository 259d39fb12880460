// The buddy box's hand-over: the student flies; the instructor takes over in the frame his stick
// passes a tenth of its deflection or his button goes down, and hands back after 1 s centred.
#include "sim/BuddyBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Frame {
    float fDeflection;
    bool bButton;
    int nFrames; // frames of 1/60 s like this
    BuddyBox::Pilot last; // who flies after the last of them
};

struct Case {
    const char *name;
    std::vector<Frame> frames;
};

constexpr auto S = BuddyBox::STUDENT, I = BuddyBox::INSTRUCTOR;

const Case kCases[] = {
    {"a stick within the tenth never takes over", {{0.1f, false, 120, S}}},
    {"past it, at once", {{0.0f, false, 10, S}, {0.11f, false, 1, I}}},
    {"either way", {{-0.5f, false, 1, I}}},
    {"centred 59 frames: still his", {{1.0f, false, 1, I}, {0.0f, false, 59, I}}},
    {"centred 1 s: the student's again", {{1.0f, false, 1, I}, {0.0f, false, 60, S}}},
    {"a move meanwhile counts the second again", {{1.0f, false, 1, I}, {0.0f, false, 50, I}, {0.3f, false, 1, I},
                                                   {0.05f, false, 59, I}, {0.05f, false, 1, S}}},
    {"the button held keeps it", {{0.0f, true, 300, I}, {0.0f, false, 59, I}, {0.0f, false, 1, S}}},
};

TEST(BuddyBoxTest, HandOverAndBack)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        BuddyBox box;
        box.Begin();
        EXPECT_EQ(box.Flying(), S);
        for (const Frame &f : c.frames) {
            BuddyBox::Pilot p = box.Flying();
            for (int n = 0; n < f.nFrames; ++n)
                p = box.Step(f.fDeflection, f.bButton, 1.0f / 60.0f);
            EXPECT_EQ(p, f.last);
        }
    }
}

} // namespace
