// The pilot's-eye zoom's field of view for a model of 0.96 m span through the whole screen's
// viewport (319 pixels either side of its centre), and its keys.
#include "scene/PilotsEyeZoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kSpan = 0.96f, kOwn = 0.61086524f; // the trainer's span; the camera's 35 degrees
constexpr int kHalfWidth = 319;

// The model's span in pixels through a field of view.
float Pixels(float fFieldOfView, float fDistance)
{
    return kHalfWidth / std::tan(fFieldOfView / 2.0f) * kSpan / fDistance;
}

TEST(PilotsEyeZoomTest, HoldsTheModelAtTheTargetSizeUpTo200MetresAndNeverWidensPastTheOwnField)
{
    PilotsEyeZoom zoom;
    struct Case {
        float fDistance, fPixels;
    } cases[] = {
        {10.0f, Pixels(kOwn, 10.0f)}, // near: the camera's own field, the model larger than 40 pixels
        {50.0f, 40.0f},
        {100.0f, 40.0f},
        {200.0f, 40.0f},              // about 4.4 degrees, below the own zoom's 5 degree floor
        {400.0f, 20.0f},              // past 200 m the field stays that of 200 m
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fDistance);
        const float fFov = zoom.FieldOfView(kOwn, c.fDistance, kSpan, kHalfWidth);
        EXPECT_LE(fFov, kOwn);
        EXPECT_NEAR(Pixels(fFov, c.fDistance), c.fPixels, 0.01f);
    }
    EXPECT_NEAR(zoom.FieldOfView(kOwn, 200.0f, kSpan, kHalfWidth) * 57.29578f, 4.39f, 0.01f);
    EXPECT_EQ(zoom.FieldOfView(kOwn, 0.0f, kSpan, kHalfWidth), kOwn) << "the model at the camera";
}

TEST(PilotsEyeZoomTest, KeysScaleTheTargetWithinItsLimitsAndBothGiveTheDefaultBack)
{
    PilotsEyeZoom zoom;
    zoom.Keys(true, false, 20.0f); // in, the model far and shown smaller than the target
    EXPECT_FLOAT_EQ(zoom.m_fTargetPixels, 40.0f * PilotsEyeZoom::kStepPerFrame);
    zoom.Keys(true, false, 97.0f); // in, the model near and shown larger: from what is shown
    EXPECT_FLOAT_EQ(zoom.m_fTargetPixels, 97.0f * PilotsEyeZoom::kStepPerFrame);
    zoom.Keys(false, true, 97.0f);
    EXPECT_FLOAT_EQ(zoom.m_fTargetPixels, 97.0f);
    for (int i = 0; i < 200; ++i)
        zoom.Keys(true, false, 40.0f);
    EXPECT_EQ(zoom.m_fTargetPixels, PilotsEyeZoom::kMaxTargetPixels);
    for (int i = 0; i < 200; ++i)
        zoom.Keys(false, true, 40.0f);
    EXPECT_EQ(zoom.m_fTargetPixels, PilotsEyeZoom::kMinTargetPixels);
    zoom.Keys(true, true, 40.0f);
    EXPECT_EQ(zoom.m_fTargetPixels, PilotsEyeZoom::kDefaultTargetPixels);
    zoom.Keys(false, false, 100.0f);
    EXPECT_EQ(zoom.m_fTargetPixels, PilotsEyeZoom::kDefaultTargetPixels) << "no key, no change";
}

} // namespace
