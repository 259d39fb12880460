// Thermals alone: a column's rising air across it against its profile, its drift with the wind,
// and the thermals of each level coming and going over the field.
#include "scene/Thermals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(ThermalsTest, AColumnRisesAtItsCoreAndSinksAroundIt)
{
    Thermals thermals;
    thermals.SetLevel(Thermals::FEW);
    // Grown (a minute old), 2 m/s at the core, 40 m across.
    ASSERT_TRUE(thermals.PlaceOnly({Vector(100.0f, 0.0f, -50.0f), 2.0f, 40.0f, 60.0f, 200.0f}));
    const float fHigh = Thermals::AtHeight(80.0f);
    EXPECT_GT(fHigh, 0.99f);
    EXPECT_NEAR(thermals.VerticalAt(Vector(100.0f, 80.0f, -50.0f)), 2.0f * fHigh, 1e-5f) << "the core";
    EXPECT_NEAR(thermals.VerticalAt(Vector(140.0f, 80.0f, -50.0f)), 0.0f, 1e-5f) << "one radius out";
    // Two radii out the air sinks, by 3 e^-4 of the core's speed.
    EXPECT_NEAR(thermals.VerticalAt(Vector(100.0f, 80.0f, 30.0f)), -2.0f * 3.0f * std::exp(-4.0f) * fHigh, 1e-5f);
    // The most sinking air at 1.41 radii, 0.135 of the core's.
    EXPECT_NEAR(thermals.VerticalAt(Vector(100.0f + 40.0f * std::sqrt(2.0f), 80.0f, -50.0f)),
                -2.0f * std::exp(-2.0f) * fHigh, 1e-5f);
    // The column carries no air up or down as a whole: the sink around it balances the core.
    double fFlux = 0.0;
    for (float r = 0.25f; r < 200.0f; r += 0.5f)
        fFlux += thermals.VerticalAt(Vector(100.0f + r, 80.0f, -50.0f)) * 2.0 * 3.14159265 * r * 0.5;
    EXPECT_NEAR(fFlux / (2.0 * 3.14159265 * 40.0 * 40.0), 0.0, 1e-3);
    // Near the ground the air barely rises; at 15 m two thirds of it.
    EXPECT_NEAR(thermals.VerticalAt(Vector(100.0f, 0.0f, -50.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(thermals.VerticalAt(Vector(100.0f, 15.0f, -50.0f)), 2.0f * (1.0f - std::exp(-1.0f)), 1e-4f);
}

TEST(ThermalsTest, AThermalDriftsWithTheWindGrowsAndFades)
{
    Thermals thermals;
    thermals.SetLevel(Thermals::MANY);
    ASSERT_TRUE(thermals.PlaceOnly({Vector(0.0f, 0.0f, 0.0f), 3.0f, 30.0f, 0.0f, 150.0f}));
    const Vector vWind(2.0f, 0.5f, -1.0f); // the vertical part moves no column
    EXPECT_EQ(Thermals::Grown(thermals.At(0)), 0.0f);
    for (int i = 0; i < 20 * 60; ++i)
        thermals.Step(1.0f / 60.0f, vWind);
    const Thermals::Thermal &t = thermals.At(0);
    EXPECT_NEAR(t.vCentre.x, 40.0f, 0.01f);
    EXPECT_NEAR(t.vCentre.z, -20.0f, 0.01f);
    EXPECT_EQ(t.vCentre.y, 0.0f);
    EXPECT_NEAR(Thermals::Grown(t), 20.0f / 30.0f, 1e-3f) << "growing over its first 30 s";
    EXPECT_NEAR(thermals.VerticalAt(Vector(40.0f, 200.0f, -20.0f)), 3.0f * 20.0f / 30.0f, 1e-3f);
    for (int i = 0; i < 110 * 60; ++i)
        thermals.Step(1.0f / 60.0f, vWind);
    EXPECT_NEAR(Thermals::Grown(thermals.At(0)), 20.0f / 30.0f, 1e-2f) << "fading over its last 30 s";
}

TEST(ThermalsTest, EachLevelKeepsItsThermalsComingAndGoingOverTheField)
{
    Thermals off;
    EXPECT_EQ(off.Count(), 0);
    EXPECT_EQ(off.VerticalAt(Vector(0.0f, 50.0f, 0.0f)), 0.0f);
    EXPECT_FALSE(off.PlaceOnly({Vector(), 1.0f, 20.0f, 0.0f, 100.0f}));
    for (int nLevel : {Thermals::FEW, Thermals::MANY}) {
        Thermals thermals;
        thermals.Seed(5);
        thermals.SetLevel(nLevel);
        const int nWanted = nLevel == Thermals::FEW ? 3 : 6;
        ASSERT_EQ(thermals.Count(), nWanted);
        std::set<float> cores;
        int nOverField = 0;
        for (int k = 0; k < 30 * 60; ++k) { // half an hour, a step a second
            thermals.Step(1.0f, Vector(3.0f, 0.0f, 1.0f));
            ASSERT_EQ(thermals.Count(), nWanted);
            for (int i = 0; i < thermals.Count(); ++i) {
                const Thermals::Thermal &t = thermals.At(i);
                cores.insert(t.fCore);
                ASSERT_GE(t.fCore, 1.0f);
                ASSERT_LE(t.fCore, 3.0f);
                ASSERT_GE(t.fRadius, 20.0f);
                ASSERT_LE(t.fRadius, 60.0f);
                ASSERT_GE(t.fLife, 120.0f);
                ASSERT_LE(t.fLife, 300.0f);
                nOverField += std::hypot(t.vCentre.x, t.vCentre.z) < 300.0f;
            }
        }
        // Each lives 2-5 minutes: in half an hour several generations came and went.
        EXPECT_GT(cores.size(), static_cast<size_t>(5 * nWanted)) << nLevel;
        EXPECT_GT(nOverField, 30 * 60 * nWanted / 3) << "most of the time over the field";
    }
}

} // namespace
