// The model's own values of the aircraft file: left out, they are the trainer's as first built
// (its figures and their scale, the wheel layouts and springs, the crash points beside the wings,
// the control surfaces' hinges, the start and F8 poses, the mouse on the ailerons); given, they
// are taken; outside their ranges, refused with one line. And the poses as the keys put them.
#include "physics/Aircraft.h"
#include "physics/ModelLimits.h"
#include "physics/Wing.h"
#include "graphics/Figure.h"
#include "scene/Weather.h"
#include "support/AircraftBuilder.h"
#include "support/AircraftWorld.h"
#include "support/FakeBackend.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Compares each component with EXPECT_FLOAT_EQ, which accepts a few units in the last place, so a
// decimal from the file need not round identically. The checks do not stop at the first mismatch:
// a wrong vector reports all of its wrong components, each labelled with what.
void ExpectVector(const Vector &v, float x, float y, float z, const char *what)
{
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}

// GoogleTest builds a new fixture for each test, so each one has its own copy of the data
// directory and may rewrite Def/Trainer.def without affecting the others.
class AircraftModelTest : public ::testing::Test {
protected:
    // Static because it runs in the initialiser of builder, while the fixture is still being
    // constructed; the directory is therefore passed in. The copy is recursive so that the
    // subdirectories, such as Def, come along.
    static std::string CopiedData(const TempDir &dir)
    {
        std::filesystem::copy(VOLANTOR_DATA_DIR, dir.Path() / "data", std::filesystem::copy_options::recursive);
        return (dir.Path() / "data").string();
    }

    FakeBackend backend;
    TempDir dir;
    // Must stay declared after dir: members are initialised in order of declaration, and this
    // initialiser already copies files into dir. Destruction runs in reverse, so the directory
    // outlives the builder.
    AircraftBuilder builder{CopiedData(dir)};
};

TEST_F(AircraftModelTest, TheTrainersFileGivesNoneAndItIsBuiltAsFirstBuilt)
{
    // The checks run inside the callback, on the built aircraft, while the result 0 confirms that
    // the file was accepted. On failure the builder's output is printed.
    ASSERT_EQ(builder.Build([](const Aircraft &a) {
        EXPECT_EQ(a.m_strModelName, "TRAINER") << "the file's base name";
        EXPECT_FLOAT_EQ(a.m_fig->m_fScale, 0.03f);
        EXPECT_FLOAT_EQ(a.m_figShadow->m_fScale, 0.03f);
        EXPECT_EQ(a.m_fig->m_nPoint, 57) << "Fig\\Trainer.fig";
        EXPECT_EQ(a.m_figShadow->m_nPoint, 16) << "Fig\\T_Shadow.fig";
        // The wheels: the two layouts, the third wheel's scales, the springs.
        ExpectVector(a.m_wheelLayout[0].vWheel[0], -0.2f, -0.2f, -0.05f, "tail-wheel layout, wheel 0");
        ExpectVector(a.m_wheelLayout[0].vWheel[1], 0.2f, -0.2f, -0.05f, "tail-wheel layout, wheel 1");
        ExpectVector(a.m_wheelLayout[0].vWheel[2], 0.0f, -0.01f, 0.5f, "tail-wheel layout, wheel 2");
        ExpectVector(a.m_wheelLayout[1].vWheel[0], -0.2f, -0.2f, 0.08f, "nose-wheel layout, wheel 0");
        ExpectVector(a.m_wheelLayout[1].vWheel[1], 0.2f, -0.2f, 0.08f, "nose-wheel layout, wheel 1");
        ExpectVector(a.m_wheelLayout[1].vWheel[2], 0.0f, -0.2f, -0.2f, "nose-wheel layout, wheel 2");
        EXPECT_FLOAT_EQ(a.m_wheelLayout[0].fThirdScale, 0.3f);
        EXPECT_FLOAT_EQ(a.m_wheelLayout[1].fThirdScale, 1.0f);
        EXPECT_FLOAT_EQ(a.m_fMainWheelScale, 1.0f);
        // Indexed by wheel. The third wheel differs from the main pair in two values: damping 0.4
        // against 0.2, and dynamic friction 0.5 against 0.075.
        const float fLength[3] = {0.05f, 0.05f, 0.05f}, fSpring[3] = {196, 196, 196}, fDamp[3] = {0.2f, 0.2f, 0.4f},
                    fDynamic[3] = {0.075f, 0.075f, 0.5f}, fStatic[3] = {0.75f, 0.75f, 0.75f};
        for (int w = 0; w < 3; ++w) {
            EXPECT_FLOAT_EQ(a.m_fInitialLength[w], fLength[w]) << w;
            EXPECT_FLOAT_EQ(a.m_fSpringK[w], fSpring[w]) << w;
            EXPECT_FLOAT_EQ(a.m_fDampK[w], fDamp[w]) << w;
            EXPECT_FLOAT_EQ(a.m_fDynamicFrictionK[w], fDynamic[w]) << w;
            EXPECT_FLOAT_EQ(a.m_fStaticFrictionK[w], fStatic[w]) << w;
        }
        // The crash points beside the wings and at the propeller.
        const Wing *const *p = a.m_WingList.p;
        // Computed from the wings and the thrust point instead of written as literals, so changing
        // the positions in the aircraft file does not break the check. The indices cross over
        // here: crash point 2 belongs to wing 3, and crash point 3 to wing 2, raised by 0.1 m.
        const Vector vExpected[5] = {p[0]->m_vPos + Vector(-0.3f, 0.0f, -0.06f),
                                     p[1]->m_vPos + Vector(0.3f, 0.0f, -0.06f), p[3]->m_vPos,
                                     p[2]->m_vPos + Vector(0.0f, 0.1f, 0.0f), a.m_pvfF[Aircraft::FORCE_THRUST].m_vPos};
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(a.m_vCrashPoint[c] == vExpected[c]) << "crash point " << c;
        // The control surfaces' hinges.
        ExpectVector(a.m_hingeAileron.vEnd[0], 10, 2, 2, "aileron inner");
        ExpectVector(a.m_hingeAileron.vEnd[1], 16, 2, 2, "aileron outer");
        ExpectVector(a.m_hingeElevator.vEnd[0], 2, 0, 15, "elevator inner");
        ExpectVector(a.m_hingeElevator.vEnd[1], 6, 0, 15, "elevator outer");
        ExpectVector(a.m_hingeRudder.vEnd[0], 0, 4, 15, "rudder top");
        ExpectVector(a.m_hingeRudder.vEnd[1], 0, 1, 15, "rudder bottom");
        for (const Aircraft::Hinge *h : {&a.m_hingeAileron, &a.m_hingeElevator, &a.m_hingeRudder})
            EXPECT_FLOAT_EQ(h->fDepth, 1.0f);
        // The poses of Space and F8; the mouse on the ailerons.
        ExpectVector(a.m_poseStart.vPos, 0, 0.3f, 0, "start");
        // The float nearest to -pi/2, written out in full; this heading points the nose along -x.
        ExpectVector(a.m_poseStart.vAngle, 0, -1.5707963705062866f, 0, "start's attitude");
        ExpectVector(a.m_poseStart.vVel, 0, 0, 0, "start's velocity");
        ExpectVector(a.m_poseF8.vPos, 300, 50, 0, "F8");
        ExpectVector(a.m_poseF8.vAngle, 0, -1.5707963705062866f, 0, "F8's attitude");
        ExpectVector(a.m_poseF8.vVel, -15, 0, 0, "F8's velocity");
        // One check covers both flags: they can only be 0 or 1, as other values are refused, so a
        // sum of 0 means that neither is set.
        EXPECT_EQ(a.m_poseStart.nIntoWind + a.m_poseF8.nIntoWind, 0);
        EXPECT_FALSE(a.m_bMouseOnRudder);
    }),
              0)
        << builder.output;
}

TEST_F(AircraftModelTest, TheGlidersFileGivesThemAndTheyAreTaken)
{
    // This file gives only some of the values, so the test also shows that defaults are filled in
    // value by value: the third wheel's friction is the glider's own, while the springs remain the
    // trainer's.
    ASSERT_EQ(builder.Build(
                  [](const Aircraft &a) {
                      EXPECT_EQ(a.m_strModelName, "GLIDER");
                      EXPECT_FLOAT_EQ(a.m_fig->m_fScale, 0.05f);
                      EXPECT_GE(a.m_fig->m_nPoint, 50);
                      ExpectVector(a.m_wheelLayout[0].vWheel[2], 0, -0.04f, 0.68f, "the skid");
                      EXPECT_FLOAT_EQ(a.m_fDynamicFrictionK[2], 0.6f);
                      EXPECT_FLOAT_EQ(a.m_fSpringK[0], 196.0f) << "left out: the trainer's";
                      ExpectVector(a.m_vCrashPoint[1], 1.0f, 0.19f, 0.03f, "the right wing tip, 1 m out");
                      EXPECT_FLOAT_EQ(a.m_hingeAileron.fDepth, 0.0f);
                      ExpectVector(a.m_poseStart.vPos, 0, 30, 0, "the launch");
                      EXPECT_EQ(a.m_poseStart.nIntoWind, 1);
                      ExpectVector(a.m_poseF8.vVel, -9, 0, 0, "F8 as the launch");
                      ExpectVector(a.m_poseF8.vAngle, 0, -1.5707963705062866f, 0, "left out: the trainer's");
                      EXPECT_TRUE(a.m_bMouseOnRudder);
                      EXPECT_FLOAT_EQ(a.m_fThrustMax, 0.0f) << "no engine";
                  },
                  "Def\\Glider.def"),
              0)
        << builder.output;
}

TEST_F(AircraftModelTest, AValueOutsideItsRangeIsRefusedWithOneLine)
{
    // Read once, before the loop overwrites the file, so every case starts from the original text
    // and contains a single bad line.
    const std::string trainer = ReadText(dir.Path() / "data" / "Def" / "Trainer.def");
    // The messages cover several kinds of check. Some vectors are tested by component, and the
    // message names it (.y 5000). Points are tested by distance, so 0,0,9 is refused as 9 m
    // against a limit of 5. A velocity is tested by its length: -150,0,0 gives 150. The mouse
    // setting is reported in upper case.
    struct Case {
        const char *line, *message;
    } cases[] = {
        {"Figure.fScale 0", "Figure.fScale 0 is outside the range 0.001 to 1"},
        {"Wheels.fMainScale 20", "Wheels.fMainScale 20 is outside the range 0.01 to 10"},
        {"Wheels.vSpringK 196,5000,196", "Wheels.vSpringK.y 5000 is outside the range 50 to 1000"},
        {"Wheels.vDampK 0.2,0.2,-1", "Wheels.vDampK.z -1 is outside the range 0 to 1"},
        {"TailWheel.vWheel2 0,0,9", "TailWheel.vWheel2 0,0,9 is outside the range of 5 m from the centre of mass"},
        {"NoseWheel.fThirdScale 0", "NoseWheel.fThirdScale 0 is outside the range 0.01 to 10"},
        {"Crash.vPoint0 -6,0,0", "Crash.vPoint0 -6,0,0 is outside the range of 5 m from the centre of mass"},
        {"Aileron.vHingeInner 2000,0,0", "Aileron.vHingeInner 2000,0,0 is outside the range of 1000 figure units from its origin"},
        {"Rudder.fDepth 200", "Rudder.fDepth 200 is outside the range 0 to 100"},
        {"Start.vPos 0,-1,0", "Start.vPos.y -1 is outside the range 0 to 1000"},
        {"F8.vPos 20000,50,0", "F8.vPos.x 20000 is outside the range -10000 to 10000"},
        {"Start.vAngle 0,20,0", "Start.vAngle.y 20 is outside the range -10 to 10"},
        {"F8.vVel -150,0,0", "F8.vVel (its length) 150 is outside the range 0 to 100"},
        {"Start.nIntoWind 2", "Start.nIntoWind 2 is outside the range 0 to 1"},
        {"strMouseX Elevator", "strMouseX ELEVATOR is neither AILERON nor RUDDER"},
    };
    for (const Case &c : cases) {
        dir.Write("data/Def/Trainer.def", std::string(c.line) + "\r\n" + trainer);
        EXPECT_EQ(builder.Build(), 1) << c.line;
        // The line breaks at both ends require the message to be a complete line; without the last
        // one, "0.01 to 10" would also match "0.01 to 100".
        EXPECT_NE(builder.output.find(std::string("\nAircraft file <Def\\Trainer.def>: ") + c.message + "\n"),
                  std::string::npos)
            << c.line << "\n" << builder.output;
    }
}

// The poses, as Space, F5 and F8 put the model in them.
class AircraftPoseTest : public AircraftWorld {};

TEST_F(AircraftPoseTest, APoseIntoTheWindTurnsTheModelToFlyIntoItThroughTheAir)
{
    Aircraft &a = *pAircraft;
    Aircraft::Pose launch = {Vector(0.0f, 30.0f, 0.0f), Vector(0.0f, -1.5707963705062866f, 0.0f),
                             Vector(-9.0f, 0.0f, 0.0f), 1};
    // The expected nose is the wind reversed and scaled to length 1: for (-2, 0, 2) that is (2, 0,
    // -2) / 2.828 = (0.70711, 0, -0.70711). Calm air has no direction to turn to, so the pose's
    // own heading must remain.
    struct Case {
        Vector vWind;
        Vector vNose; // where it then points (horizontal, unit)
    } cases[] = {
        {Vector(0.0f, 0.0f, 0.0f), Vector(-1.0f, 0.0f, 0.0f)},  // calm: as the pose has it
        {Vector(3.0f, 0.0f, 0.0f), Vector(-1.0f, 0.0f, 0.0f)},  // blowing towards +x: into it, along -x
        {Vector(0.0f, 0.0f, -4.0f), Vector(0.0f, 0.0f, 1.0f)},  // towards -z: the nose along +z
        {Vector(-2.0f, 0.0f, 2.0f), Vector(0.70711f, 0.0f, -0.70711f)},
    };
    for (const Case &c : cases) {
        pMain->m_pWeather->m_vWind = c.vWind;
        a.PutInPose(launch);
        // The third axis of the orientation points to the tail, hence the minus sign.
        const Vector vNose = -a.m_mSys.v3;
        EXPECT_NEAR(vNose.x, c.vNose.x, 1e-4f);
        EXPECT_NEAR(vNose.z, c.vNose.z, 1e-4f);
        EXPECT_NEAR(vNose.y, 0.0f, 1e-4f) << "level";
        EXPECT_TRUE(a.m_vPos == launch.vPos) << "where the pose is";
        // The pose's speed is meant relative to the air, so the wind is taken off the ground
        // velocity. With wind (3, 0, 0) the model moves at -6 m/s over the ground, and -6 - 3 = -9
        // through the air.
        const Vector vAir = a.m_vVel - c.vWind;
        EXPECT_NEAR(vAir.Magnitude(), 9.0f, 1e-4f) << "9 m/s through the air";
        // The operator | is the dot product. As the nose has length 1, a result equal to the full
        // air speed leaves no sideways part.
        EXPECT_NEAR(vAir | vNose, 9.0f, 1e-4f) << "along the nose";
        EXPECT_TRUE(a.m_vVelAng == Vector(0.0f, 0.0f, 0.0f));
    }
    // A pose that does not ask for the wind is as written, whatever the wind.
    launch.nIntoWind = 0;
    // The last case's wind, (-2, 0, 2), is still blowing, so this shows that the flag alone
    // decides whether it counts.
    a.PutInPose(launch);
    EXPECT_TRUE(a.m_vVel == Vector(-9.0f, 0.0f, 0.0f));
    EXPECT_NEAR(a.m_mSys.v3.x, 1.0f, 1e-6f);
}

TEST_F(AircraftPoseTest, TheResetKeysTurnAMovingStartWithTheModel)
{
    // F6 turns the start by pi/2 from the Space pose; a moving start keeps its speed along the nose.
    Aircraft &a = *pAircraft;
    a.m_poseStart = {Vector(0.0f, 30.0f, 0.0f), Vector(0.0f, -1.5707963705062866f, 0.0f), Vector(-9.0f, 0.0f, 0.0f), 0};
    // From heading -pi/2 to +pi/2 is half a turn, so the start's -9 m/s along x must become +9.
    a.ResetPose(Vector(0.0f, 1.5707963705062866f, 0.0f));
    EXPECT_TRUE(a.m_vPos == Vector(0.0f, 30.0f, 0.0f));
    EXPECT_NEAR((a.m_vVel | -a.m_mSys.v3), 9.0f, 1e-4f);
    EXPECT_NEAR(a.m_vVel.x, 9.0f, 1e-4f) << "the nose along +x now";
    // At rest it stays at rest, exactly.
    a.m_poseStart.vVel = Vector(0.0f, 0.0f, 0.0f);
    // The model was moving at 9 m/s after the previous reset, so a zero velocity here also shows
    // that the old one is replaced.
    a.ResetPose(Vector(0.0f, 3.1415927410125732f, 0.0f));
    EXPECT_TRUE(a.m_vVel == Vector(0.0f, 0.0f, 0.0f));
}

} // namespace
