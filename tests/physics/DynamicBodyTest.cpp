/*
 * Drives rigid bodies and force slots directly, one step at a time, and compares the results with
 * values worked out by hand. A test writes forces into a body's slots or sets its velocities,
 * calls ExertForces with a step length, then reads back velocity, position and orientation. The
 * later cases cover the slot array with its guard entry, stops that end the process, forces copied
 * into a component and the frame of a force's arrow. Some cases also go through shared state: the
 * global frame step and the fake backend that records sounds.
 */
#include "core/RealTimeSync.h"
#include "math/Matrix33.h"
#include "physics/DynamicBody.h"
#include "physics/MachineComponent.h"
#include "support/FakeBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Unit moments of inertia make the angular acceleration equal to the moment, and the empty
// CalcForces adds nothing to the forces a test writes.
class SampleBody : public DynamicBody {
public:
    explicit SampleBody(unsigned int n) : DynamicBody(n)
    {
        m_fMass = 2.0f;
        m_vI = Vector(1.0f, 1.0f, 1.0f);
    }
    void CalcForces() override {}
};

class TestComponent : public MachineComponent {
public:
    TestComponent() : MachineComponent(2) {}
    void CalcForces() override {}
};

TEST(DynamicBodyTest, ForceAtAPointGivesTheMomentOfTheSignConvention)
{
    SampleBody body(1);
    body.m_pvfF[0].m_vDir = Vector(0.0f, 1.0f, 0.0f);
    body.m_pvfF[0].m_vPos = Vector(1.0f, 0.0f, 0.0f);
    const float dt = 0.01f;
    body.ExertForces(dt);
    // The moment of the step is (0, 0, -1); with unit inertia the angular velocity changes by it.
    EXPECT_FLOAT_EQ(body.m_vVelAng.x, 0.0f);
    EXPECT_FLOAT_EQ(body.m_vVelAng.y, 0.0f);
    // The moment is force cross arm: (0, 1, 0) x (1, 0, 0) = (0, 0, -1). Arm cross force would
    // give +1.
    EXPECT_FLOAT_EQ(body.m_vVelAng.z, -dt);
    // The body's x axis turns towards +y.
    EXPECT_GT(body.m_mSys.v1.y, 0.0f);
    // The turn uses the angular velocity just updated: a rate of dt held for dt gives dt * dt =
    // 0.0001 rad. Turning with the old rate, zero, would leave the axis where it was.
    EXPECT_NEAR(body.m_mSys.v1.y, dt * dt, 1e-7);
}

TEST(DynamicBodyTest, WeightAtTheCentreGivesExactlyGTimesDtAndNoSpin)
{
    SampleBody body(1);
    body.m_vVel = Vector(3.0f, 0.0f, 0.0f);
    body.m_pvfF[0].m_vDir = Vector(0.0f, -body.m_fMass * 9.81f, 0.0f);
    const float dt = 0.02f;
    body.ExertForces(dt);
    // The mass cancels: -19.62 / 2 * 0.02 = -0.1962. Doubling and halving a float lose no bits, so
    // a mass of 2 allows an exact comparison.
    EXPECT_EQ(body.m_vVel.y, -9.81f * dt);
    EXPECT_EQ(body.m_vVel.x, 3.0f);
    EXPECT_TRUE(body.m_vVelAng == Vector(0.0f, 0.0f, 0.0f));
    // The position uses the new velocity: from rest in y it moves a dt^2, not a dt^2 / 2.
    EXPECT_FLOAT_EQ(body.m_vPos.y, -9.81f * dt * dt);
    EXPECT_FLOAT_EQ(body.m_vPos.x, 3.0f * dt);
}

TEST(DynamicBodyTest, NoForcesKeepsMovingAndSpinning)
{
    SampleBody body(0);
    body.m_vVel = Vector(1.0f, 2.0f, 3.0f);
    body.m_vVelAng = Vector(0.0f, 0.5f, 0.0f);
    for (int i = 0; i < 10; ++i)
        body.ExertForces(0.1f);
    EXPECT_TRUE(body.m_vVel == Vector(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(body.m_vVelAng == Vector(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(body.m_vPos.z, 3.0f, 1e-5);
    // Half a radian turned about y: the row vector convention turns the axes by -0.5 rad.
    EXPECT_NEAR(body.m_mSys.v1.z, std::sin(0.5f), 1e-5);
}

// A body whose moments of inertia differ, turning freely: Euler's equations keep its angular
// momentum in world axes and its energy, so the angular velocity turns with the body (a spin about
// the axis of the middle moment tumbles over); about a principal axis it stays.
Vector WorldMomentum(const SampleBody &body)
{
    // The moments of inertia belong to the body's axes, so the world angular velocity goes through
    // the inverse orientation first and the product is turned back. Both matrices must describe
    // the same orientation.
    const Vector w = body.m_vVelAng * body.m_mSysInv;
    return Vector(w.x * body.m_vI.x, w.y * body.m_vI.y, w.z * body.m_vI.z) * body.m_mSys;
}
float Energy(const SampleBody &body)
{
    // Energy is a scalar, so unlike the momentum it needs no turn back to world axes.
    const Vector w = body.m_vVelAng * body.m_mSysInv;
    return 0.5f * (body.m_vI.x * w.x * w.x + body.m_vI.y * w.y * w.y + body.m_vI.z * w.z * w.z);
}

TEST(DynamicBodyTest, AFreeBodyKeepsItsAngularMomentumAndEnergy)
{
    SampleBody body(0);
    body.m_vI = Vector(0.05f, 0.09f, 0.04f); // the trainer's
    body.m_vVelAng = Vector(2.0f, 1.0f, 6.0f);
    const Vector vL = WorldMomentum(body);
    const float fEnergy = Energy(body);
    float fTurned = 0.0f;
    for (int i = 0; i < 600; ++i) { // ten seconds at 60 steps a second
        const Vector w = body.m_vVelAng;
        body.ExertForces(1.0f / 60.0f);
        // Keeps the largest change within one step, to show that the angular velocity really
        // varies while the momentum holds.
        fTurned = std::max(fTurned, (body.m_vVelAng - w).Magnitude());
    }
    EXPECT_LT((WorldMomentum(body) - vL).Magnitude(), 1e-3f * vL.Magnitude());
    EXPECT_NEAR(Energy(body), fEnergy, 0.05f * fEnergy);
    EXPECT_GT(fTurned, 0.01f) << "the angular velocity turns with the body";
}

TEST(DynamicBodyTest, ASpinAboutThePrincipalAxesStaysOnlyAboutTheOuterOnes)
{
    for (int nAxis : {0, 1, 2}) {
        SampleBody body(0);
        body.m_vI = Vector(0.05f, 0.09f, 0.04f);
        Vector w(0.0f, 0.0f, 0.0f);
        (nAxis == 0 ? w.x : nAxis == 1 ? w.y : w.z) = 5.0f;
        // Exactly on a principal axis even the unstable spin would have nothing to grow from.
        // About x an offset grows at 5 * sqrt(0.04 * 0.01 / (0.09 * 0.04)), about 1.7 per second,
        // so ten seconds are ample for a tumble.
        body.m_vVelAng = w + Vector(0.01f, 0.01f, 0.01f); // a little off the axis
        float fLeast = 1.0f;
        for (int i = 0; i < 600; ++i) {
            body.ExertForces(1.0f / 60.0f);
            const Vector vBody = body.m_vVelAng * body.m_mSysInv;
            // This is the cosine between the spin and the chosen axis, in body axes: 0.5 means 60
            // degrees away, 0.99 about 8. The smallest absolute value is kept because a spin that
            // has flipped right over lines up again.
            const float f = (nAxis == 0 ? vBody.x : nAxis == 1 ? vBody.y : vBody.z) / vBody.Magnitude();
            fLeast = std::min(fLeast, std::fabs(f));
        }
        // The middle moment here is about x: a spin about it tumbles, about y or z it stays.
        if (nAxis == 0)
            EXPECT_LT(fLeast, 0.5f) << "axis " << nAxis;
        else
            EXPECT_GT(fLeast, 0.99f) << "axis " << nAxis;
    }
}

TEST(DynamicBodyTest, MinusOneStandsForTheFrameStepOtherNegativeStepsRunBackwards)
{
    // The frame step is global, so it is put back at the end for the tests that follow.
    const float saved = RealTimeSync::dt;
    RealTimeSync::dt = 0.05f;
    SampleBody body(0);
    body.m_vVel = Vector(1.0f, 0.0f, 0.0f);
    body.ExertForces(-1.0f);
    EXPECT_FLOAT_EQ(body.m_vPos.x, 0.05f);
    // Only -1 is replaced by the frame step; -0.5 is used as given, so x goes from 0.05 to 0.05 -
    // 0.5 = -0.45.
    body.ExertForces(-0.5f);
    EXPECT_FLOAT_EQ(body.m_vPos.x, -0.45f);
    RealTimeSync::dt = saved;
}

TEST(DynamicBodyTest, VelocityAtABodyPoint)
{
    SampleBody body(0);
    body.m_vVel = Vector(1.0f, 0.0f, 0.0f);
    body.m_vVelAng = Vector(0.0f, 0.0f, -1.0f);
    // Spinning as the moment example: the point (1, 0, 0) moves towards +y.
    const Vector v = body.VelAtBodyPoint(Vector(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    // The spin adds arm cross angular velocity, (1, 0, 0) x (0, 0, -1) = (0, 1, 0), to the body's
    // own (1, 0, 0).
    EXPECT_FLOAT_EQ(v.y, 1.0f);
}

TEST(DynamicBodyTest, SetNumberOfForcesForgetsThePointsAndKeepsTheGuard)
{
    SampleBody body(2);
    body.m_pvfF[0].m_vPos = Vector(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(body.SetNumberOfForces(3), 1);
    EXPECT_EQ(body.m_nForce, 3u);
    // Three usable slots and one guard behind them, at index 3, whose direction holds a fixed
    // pattern.
    EXPECT_EQ(body.m_nAllocatedForce, 4);
    EXPECT_TRUE(body.m_pvfF[0].m_vPos == Vector(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(body.m_pvfF[3].m_vDir == Vector(0.123f, 0.456f, 0.789f));
    body.ExertForces(0.01f); // the guard is intact
}

TEST(DynamicBodyTest, AnOrientationThatCannotBeInvertedBeepsAndGoesOn)
{
    FakeBackend backend;
    SampleBody body(0);
    body.m_mSys = Matrix33(); // all zero
    // The inverse starts as something other than the identity, so the checks below prove that the
    // failed inversion wrote it.
    body.m_mSysInv = Matrix33(2.0f);
    body.ExertForces(0.01f);
    // Must stop the test here, as front and back are undefined on an empty container.
    ASSERT_FALSE(backend.sounds.empty());
    EXPECT_EQ(backend.sounds.front(), 4000);
    EXPECT_EQ(backend.sounds.back(), 0);
    EXPECT_TRUE(body.m_mSysInv.v1 == Vector(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(body.m_mSysInv.v3 == Vector(0.0f, 0.0f, 1.0f));
}

TEST(DynamicBodyDeathTest, WritingTheGuardStopsTheNextStep)
{
    // The statement runs in a child process, so the abort does not end the test run. With two
    // forces, index 2 is the guard; overwriting its pattern is noticed by the next ExertForces,
    // not by the write.
    EXPECT_DEATH(
        {
            SampleBody body(2);
            body.m_pvfF[2].m_vDir = Vector(0.0f, 0.0f, 0.0f);
            body.ExertForces(0.01f);
        },
        "One of your Dynamic Bodies is using Forces out of the array limits");
}

TEST(DynamicBodyDeathTest, TheDefaultConstructorRefusesToBuild)
{
    class Default : public DynamicBody {
    public:
        void CalcForces() override {}
    };
    // The expected text is a regular expression, hence the escaped brackets.
    EXPECT_DEATH({ Default body; }, "Please call the constructor  DynamicBody::DynamicBody\\(int nForceVal\\)  instead.");
}

TEST(DynamicBodyDeathTest, ZeroMassIsAnAssertion)
{
    // The mass is cleared after construction, so it is the step that checks it.
    EXPECT_DEATH(
        {
            SampleBody body(0);
            body.m_fMass = 0.0f;
            body.ExertForces(0.01f);
        },
        "Assertion failure in File <src/physics/DynamicBody.cpp>");
}

TEST(DynamicBodyDeathTest, ForceArrowsAreNotRemovedThroughTheForce)
{
    EXPECT_DEATH({ Force().RemoveVisual(); }, "Assertion failure in File <src/physics/Force.cpp>");
}

TEST(MachineComponentTest, AddForceCopiesTheWholeForceInsideTheSlotsOnly)
{
    TestComponent component;
    Force force;
    force.m_vDir = Vector(1.0f, 2.0f, 3.0f);
    force.m_vPos = Vector(4.0f, 5.0f, 6.0f);
    force.m_vUpdatedPos = Vector(7.0f, 8.0f, 9.0f);
    Frame frame;
    force.m_pBodyFrame = &frame;
    EXPECT_TRUE(component.AddForce(1, &force));
    EXPECT_TRUE(component.m_pForce[1].m_vDir == force.m_vDir);
    EXPECT_TRUE(component.m_pForce[1].m_vUpdatedPos == force.m_vUpdatedPos);
    // The frame is shared by pointer, not copied.
    EXPECT_EQ(component.m_pForce[1].m_pBodyFrame, &frame);
    // With two slots the valid indices are 0 and 1; 2 and -1 are refused by the return value
    // alone.
    EXPECT_FALSE(component.AddForce(2, &force));
    EXPECT_FALSE(component.AddForce(-1, &force));
}

TEST(ForceTest, ArrowLiesAlongTheForceAtTheWorldPointAsLongAsTheForce)
{
    Frame body;
    body.m_vPos = Vector(10.0f, 0.0f, 0.0f);
    Force force;
    force.m_pBodyFrame = &body;
    force.m_vPos = Vector(0.0f, 1.0f, 0.0f);
    force.m_vDir = Vector(0.0f, 0.0f, -3.0f);
    force.UpdateVisual();
    EXPECT_TRUE(force.m_vUpdatedPos == Vector(10.0f, 1.0f, 0.0f));
    // The third row is the force itself, the second the upward axis at the force's length, and the
    // first their cross product brought to that length: (0, 3, 0) x (0, 0, -3) / 3 = (-3, 0, 0).
    EXPECT_TRUE(force.m_mSys.v3.ApproxEqual(Vector(0.0f, 0.0f, -3.0f)));
    EXPECT_TRUE(force.m_mSys.v2.ApproxEqual(Vector(0.0f, 3.0f, 0.0f)));
    EXPECT_TRUE(force.m_mSys.v1.ApproxEqual(Vector(-3.0f, 0.0f, 0.0f)));
    // A vertical force takes x as its second row.
    force.m_vDir = Vector(0.0f, 2.0f, 0.0f);
    // The rows follow a changed direction only after another call. Here up is parallel to the
    // force and could not span a frame with it.
    force.UpdateVisual();
    EXPECT_TRUE(force.m_mSys.v3.ApproxEqual(Vector(0.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(force.m_mSys.v2.ApproxEqual(Vector(2.0f, 0.0f, 0.0f)));
}

} // namespace
