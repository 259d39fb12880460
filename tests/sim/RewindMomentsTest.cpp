// The packed moments of a run: each found again as it was added (its history mark and flight
// time), the last one at or before a time, also after a rewind cut them and others followed; the
// path from a moment on, a point a metre.
#include "sim/RewindMoments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Added {
    plat::JournalBody::Mark mark;
    int64_t micros;
};

// A run's moments: the counts step as frames do (mostly alike, now and then more: a wait, a
// status read, a capture), the flight time stands still for the first frames and after a pause.
std::vector<Added> Frames(int n, long firstPump, int64_t firstMicros)
{
    std::vector<Added> frames;
    plat::JournalBody::Mark m;
    m.pump = firstPump;
    int64_t micros = firstMicros;
    for (int i = 0; i < n; ++i) {
        m.pump += i % 97 == 0 ? 1000 : 1;
        m.groups += i % 3 == 0;
        m.readings[0] += 1;
        m.readings[1] += i % 20 == 0;
        m.statusReads[2] += i % 50 == 0 ? 70000 : 0;
        m.captures += i == 400;
        micros += i < 19 || (i > 300 && i < 320) ? 0 : 16667 + i % 7;
        frames.push_back({m, micros});
    }
    return frames;
}

void ExpectSame(const RewindMoments::Moment &got, const Added &want, size_t index)
{
    EXPECT_EQ(got.index, index);
    EXPECT_EQ(got.flightMicros, want.micros) << index;
    EXPECT_EQ(got.mark.pump, want.mark.pump) << index;
    EXPECT_EQ(got.mark.groups, want.mark.groups) << index;
    for (int k = 0; k < plat::JournalBody::kKinds; ++k)
        EXPECT_EQ(got.mark.readings[k], want.mark.readings[k]) << index << " kind " << k;
    EXPECT_EQ(got.mark.statusReads[2], want.mark.statusReads[2]) << index;
    EXPECT_EQ(got.mark.captures, want.mark.captures) << index;
}

// The last moment at or before the time, the first when none is: what Find must give.
size_t LastAtOrBefore(const std::vector<Added> &frames, int64_t micros)
{
    size_t n = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i].micros <= micros)
            n = i;
    return n;
}

TEST(RewindMomentsTest, EachMomentIsFoundAgainAsItWasAddedAlsoAfterACut)
{
    std::vector<Added> frames = Frames(600, 40, 0);
    RewindMoments moments;
    for (const Added &f : frames)
        moments.Add(f.mark, f.micros, Vector(static_cast<float>(f.micros) * 1e-5f, 0, 0));
    ASSERT_EQ(moments.Size(), frames.size());
    for (int64_t aim : {-1L, 0L, 1L, 316667L, 5000000L, 5016667L, 9999999L}) {
        SCOPED_TRACE(aim);
        const size_t n = LastAtOrBefore(frames, aim);
        ExpectSame(moments.Find(aim), frames[n], n);
    }
    EXPECT_EQ(moments.Find(0).index, 18u) << "the last of the first frames that stood still";

    // A rewind to moment 250, then another branch from there.
    const RewindMoments::Moment cut = moments.Find(frames[250].micros);
    ASSERT_EQ(cut.index, 250u);
    moments.KeepUpTo(cut);
    frames.resize(251);
    for (const Added &f : Frames(200, frames.back().mark.pump, frames.back().micros)) {
        Added next = f;
        for (int k = 0; k < plat::JournalBody::kKinds; ++k)
            next.mark.readings[k] += frames[250].mark.readings[k];
        next.mark.groups += frames[250].mark.groups;
        next.mark.statusReads[2] += frames[250].mark.statusReads[2];
        next.mark.captures += frames[250].mark.captures;
        frames.push_back(next);
        moments.Add(next.mark, next.micros, Vector(0, 0, 0));
    }
    ASSERT_EQ(moments.Size(), frames.size());
    for (size_t n : {0u, 100u, 250u, 251u, 252u, 320u, 450u}) {
        SCOPED_TRACE(n);
        const size_t found = LastAtOrBefore(frames, frames[n].micros);
        ExpectSame(moments.Find(frames[n].micros), frames[found], found);
    }
}

TEST(RewindMomentsTest, ThePathFromAMomentOnHasAPointAMetre)
{
    RewindMoments moments;
    plat::JournalBody::Mark m;
    for (int i = 0; i < 100; ++i) {
        ++m.pump;
        moments.Add(m, 16667LL * i, Vector(0.25f * static_cast<float>(i), 10, 0)); // 25 cm a frame
    }
    const std::vector<Vector> path = moments.PathFrom(moments.Find(16667LL * 40));
    ASSERT_FALSE(path.empty());
    EXPECT_FLOAT_EQ(path.front().x, 10.0f) << "from the point at the moment";
    EXPECT_FLOAT_EQ(path.back().x, 24.75f) << "to the last moment";
    EXPECT_EQ(path.size(), 16u) << "a point every metre";
}

} // namespace
