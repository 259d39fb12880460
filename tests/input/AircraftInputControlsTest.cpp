// The aircraft's controller presets and keys, with the real input aggregate started as the program
// starts it (a fake platform, the fixture calibration) and the trainer of the source tree.
#include "core/RealTimeSync.h"
#include "graphics/VisualList.h"
#include "support/FakeBackend.h"
#include "input/Input.h"
#include "support/InputTestDir.h"
#include "physics/Aircraft.h"
#include "scene/Bullet.h"
#include "scene/CameraShip.h"
#include "scene/Weather.h"
#include "support/PartialMain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the aircraft through the two routes its key handling reads: the static key buffer, which
// says what is down now, and the backend's key bytes, which arrive while the aircraft waits for a
// release. Tests that only hold a key write the buffer themselves; tests of one action per press
// go through Press.
class AircraftInputControlsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // The order matters: the time step and the calibration are in place before the input is
    // initialised, and the aircraft comes last, since its Init selects a controller whose axes
    // belong to that input. The wind is zeroed so that the air adds no motion of its own.
    // Capturing stdout keeps whatever the aircraft prints while it is set up out of the test
    // output.
    void SetUp() override
    {
        RealTimeSync::dt = kDt;
        dir.WriteFixtureCalibration();
        main.WithVisualLists().WithCameraShips().WithGraph2D().WithWeather().WithInput();
        main->m_pWeather->m_vWind = Vector(0.0f, 0.0f, 0.0f);
        ASSERT_EQ(main->m_pInput->Init(), 1);
        testing::internal::CaptureStdout();
        main.WithAircraft();
        main->m_pAircraft->Init();
        testing::internal::GetCapturedStdout();
    }
    Aircraft &A() { return *main->m_pAircraft; }
    Input &In() { return *main->m_pInput; }
    // A key pressed, then held while the platform pumps nRepeats times (typematic repeats), then
    // released: the release arrives during the aircraft's wait.
    void Press(unsigned char code, int nRepeats = 0)
    {
        // The buffer makes the key look down when KeyboardOptions starts; the queued bytes are
        // what it meets while waiting. The last byte is the release, the code with its top bit
        // set: 46 (0x2E) is released by 0xAE. Without that byte the wait would have no release to
        // find. The buffer entry is cleared by hand afterwards so that the next call sees the key
        // up.
        KeyboardBase::ms_cKeyBuffer[code] = 1;
        for (int i = 0; i < nRepeats; ++i)
            backend.keyBytes.push_back(code);
        backend.keyBytes.push_back(static_cast<unsigned char>(code | 0x80));
        A().KeyboardOptions();
        backend.keyBytes.clear();
        KeyboardBase::ms_cKeyBuffer[code] = 0;
    }
    // Counts the occupied slots of a list, a slot being free when its figure pointer is null. The
    // whole array is scanned, so gaps between used slots do not matter.
    static int Visuals(const VisualList &list)
    {
        int n = 0;
        for (int i = 0; i < list.m_nMaxVisual; ++i)
            n += list.m_pVisual[i].m_pFig != nullptr ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so main, with the input and the aircraft, goes
    // first, while the backend and the directory still exist.
    testinput::InputTestDir dir;
    FakeBackend backend;
    PartialMain main; // the visual lists, the camera ships, Graph2D, still air, the input, the aircraft
};

TEST_F(AircraftInputControlsTest, EachControllerTypeBindsItsAxes)
{
    // A distinct value behind every axis slot, so that each input shows which device axis it reads.
    Input &in = In();
    in.m_pMouse->m_fX = 0.11f;
    in.m_pMouse->m_fY = 0.12f;
    in.m_pJoystick->m_fAx = 0.23f;
    in.m_pJoystick->m_fAy = 0.24f;
    in.m_pJoystick->m_fBx = 0.25f;
    in.m_pJoystick->m_fBy = 0.26f;
    in.m_pKeyboard->m_pAxis[0].m_fValue = 0.16f;
    // Indexed by enIDAxis. Entry 0 is the null axis, which must read 0; the other entries all
    // differ, so an input bound to a wrong axis cannot pass by chance. The loop below copies the
    // nine Hitec entries into the device's channels, while the mouse, joystick and keyboard values
    // above repeat their entries by hand.
    const float value[MAX_AXIS] = {0.0f,  0.11f, 0.12f, 0.23f, 0.24f, 0.25f, 0.26f, 0.71f, 0.72f,
                                   0.73f, 0.74f, 0.75f, 0.76f, 0.77f, 0.78f, 0.79f, 0.16f};
    for (int i = 0; i < 9; ++i)
        in.m_pHitec->m_fChannel[i] = value[ID_HITEC_AXIS_CH1 + i];
    ASSERT_EQ(A().m_nCurrentController, CONTROLLER_MOUSE_AILERON); // Init's choice

    struct Case {
        enControllerType type;
        enIDAxis aileron, rudder, elevator, thrust;
    } cases[] = {
        {CONTROLLER_MOUSE_AILERON, ID_MOUSE_AXIS_X, ID_NULL_AXIS, ID_MOUSE_AXIS_Y, ID_KEYBOARD_AXIS_0},
        {CONTROLLER_MOUSE_RUDDER, ID_NULL_AXIS, ID_MOUSE_AXIS_X, ID_MOUSE_AXIS_Y, ID_KEYBOARD_AXIS_0},
        {CONTROLLER_JOYSTICK_2AXIS_AILERON, ID_JOYSTICK_AXIS_AX, ID_NULL_AXIS, ID_JOYSTICK_AXIS_AY, ID_KEYBOARD_AXIS_0},
        {CONTROLLER_JOYSTICK_2AXIS_RUDDER, ID_NULL_AXIS, ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_AY, ID_KEYBOARD_AXIS_0},
        {CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST, ID_JOYSTICK_AXIS_AX, ID_NULL_AXIS, ID_JOYSTICK_AXIS_AY,
         ID_JOYSTICK_AXIS_BY},
        {CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST, ID_NULL_AXIS, ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_AY,
         ID_JOYSTICK_AXIS_BY},
        {CONTROLLER_JOYSTICK_4AXIS, ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_BX, ID_JOYSTICK_AXIS_AY, ID_JOYSTICK_AXIS_BY},
        {CONTROLLER_HITEC, ID_HITEC_AXIS_CH1, ID_HITEC_AXIS_CH4, ID_HITEC_AXIS_CH2, ID_HITEC_AXIS_CH3},
        {CONTROLLER_HITEC_RUDDER, ID_NULL_AXIS, ID_HITEC_AXIS_CH1, ID_HITEC_AXIS_CH2, ID_HITEC_AXIS_CH3},
        {CONTROLLER_PPM_TRANSMITTER, ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_BX, ID_JOYSTICK_AXIS_AY, ID_JOYSTICK_AXIS_BY},
    };
    // The table needs as many rows as there are controller types, so adding a type fails here
    // until its binding is listed.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(MAX_CONTROLLER_TYPE));
    for (const Case &c : cases) {
        SCOPED_TRACE(Aircraft::m_pstrControllerName[c.type]);
        A().SelectController(c.type);
        EXPECT_EQ(A().m_nCurrentController, c.type);
        // The last two of the six inputs are unbound in every preset, so they must point at the
        // null axis rather than keep an older pointer.
        const enIDAxis expected[6] = {c.aileron, c.rudder, c.elevator, c.thrust, ID_NULL_AXIS, ID_NULL_AXIS};
        for (int i = 0; i < 6; ++i) {
            // Comparing the pointers shows that the input is bound to the axis slot itself; the
            // value check after it shows that InputValue reads through that pointer.
            EXPECT_EQ(A().m_ppInputAxis[i], in.m_ppfAxis[expected[i]]) << "input " << i;
            EXPECT_EQ(A().InputValue(i), value[expected[i]]) << "input " << i;
        }
    }
}

TEST_F(AircraftInputControlsTest, MouseRudderTurnsTheRudderNotTheAilerons)
{
    // One update with this much movement takes the mouse's x axis to its end, exactly 1. There is
    // no second Update after the controller changes: the same axis value simply shows up at the
    // rudder, because selecting a controller only rebinds pointers.
    backend.mouse.dx = 1000;
    In().Update();
    EXPECT_EQ(A().InputValue(Aircraft::INPUT_AILERON), 1.0f);
    A().SelectController(CONTROLLER_MOUSE_RUDDER);
    EXPECT_EQ(A().InputValue(Aircraft::INPUT_AILERON), 0.0f);
    EXPECT_EQ(A().InputValue(Aircraft::INPUT_RUDDER), 1.0f);
}

TEST_F(AircraftInputControlsTest, CSwitchesToTheOtherVariantOfTheDevice)
{
    // Each pair is listed in both directions, so a second press must lead back to the first
    // variant. Types without a partner map to themselves.
    struct Case {
        enControllerType from, to;
    } cases[] = {
        {CONTROLLER_MOUSE_AILERON, CONTROLLER_MOUSE_RUDDER},
        {CONTROLLER_MOUSE_RUDDER, CONTROLLER_MOUSE_AILERON},
        {CONTROLLER_JOYSTICK_2AXIS_AILERON, CONTROLLER_JOYSTICK_2AXIS_RUDDER},
        {CONTROLLER_JOYSTICK_2AXIS_RUDDER, CONTROLLER_JOYSTICK_2AXIS_AILERON},
        {CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST, CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST},
        {CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST, CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST},
        {CONTROLLER_JOYSTICK_4AXIS, CONTROLLER_JOYSTICK_4AXIS}, // no other variant: the type stays
        {CONTROLLER_HITEC, CONTROLLER_HITEC_RUDDER},
        {CONTROLLER_HITEC_RUDDER, CONTROLLER_HITEC},
        {CONTROLLER_PPM_TRANSMITTER, CONTROLLER_PPM_TRANSMITTER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Aircraft::m_pstrControllerName[c.from]);
        A().SelectController(c.from);
        Press(46, 3); // held through three typematic repeats: still one switch
        EXPECT_EQ(A().m_nCurrentController, c.to);
        A().KeyboardOptions(); // released: nothing more
        EXPECT_EQ(A().m_nCurrentController, c.to);
    }
    // The switch binds the new preset's axes.
    A().SelectController(CONTROLLER_JOYSTICK_2AXIS_AILERON);
    Press(46);
    EXPECT_EQ(A().m_ppInputAxis[Aircraft::INPUT_RUDDER], In().m_ppfAxis[ID_JOYSTICK_AXIS_AX]);
    EXPECT_EQ(A().m_ppInputAxis[Aircraft::INPUT_AILERON], In().m_ppfAxis[ID_NULL_AXIS]);
}

TEST_F(AircraftInputControlsTest, ResetKeysHoldTheirPoseWhileHeld)
{
    const float kHalfPi = 1.5707963705062866f, kPi = 3.1415927410125732f;
    // The first four poses rest 0.3 above the origin and differ only in the turn about y. F8
    // instead starts 300 out and 50 up, already moving at 15 towards -x.
    struct Case {
        const char *what;
        int key;
        Vector angles, pos, vel;
    } cases[] = {
        {"Space", 57, Vector(0.0f, -kHalfPi, 0.0f), Vector(0.0f, 0.3f, 0.0f), Vector(0.0f, 0.0f, 0.0f)},
        {"F5", 63, Vector(0.0f, 0.0f, 0.0f), Vector(0.0f, 0.3f, 0.0f), Vector(0.0f, 0.0f, 0.0f)},
        {"F6", 64, Vector(0.0f, kHalfPi, 0.0f), Vector(0.0f, 0.3f, 0.0f), Vector(0.0f, 0.0f, 0.0f)},
        {"F7", 65, Vector(0.0f, kPi, 0.0f), Vector(0.0f, 0.3f, 0.0f), Vector(0.0f, 0.0f, 0.0f)},
        {"F8", 66, Vector(0.0f, -kHalfPi, 0.0f), Vector(300.0f, 50.0f, 0.0f), Vector(-15.0f, 0.0f, 0.0f)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // From a tumbling flight somewhere else.
        A().m_vPos = Vector(40.0f, 20.0f, -30.0f);
        A().m_vVel = Vector(5.0f, -3.0f, 2.0f);
        A().m_vVelAng = Vector(0.5f, 0.2f, -0.4f);
        A().m_mSys.AssignRotationMatrix(Vector(0.3f, 0.2f, 0.1f));
        Matrix33 expected;
        expected.AssignRotationMatrix(c.angles);
        KeyboardBase::ms_cKeyBuffer[c.key] = 1;
        // Exact equality over five ticks shows that the pose is set again in each tick; set only
        // once, the motion of the following ticks would carry the aircraft away from it.
        for (int frame = 0; frame < 5; ++frame) {
            A().Tick(kDt);
            EXPECT_EQ(A().m_vPos, c.pos);
            EXPECT_EQ(A().m_vVel, c.vel);
            EXPECT_EQ(A().m_vVelAng, Vector(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(A().m_mSys.v1, expected.v1);
            EXPECT_EQ(A().m_mSys.v2, expected.v2);
            EXPECT_EQ(A().m_mSys.v3, expected.v3);
        }
        KeyboardBase::ms_cKeyBuffer[c.key] = 0;
        A().Tick(kDt); // released: it moves on from the pose
        // Either a changed position or a changed velocity is enough, since after a single tick one
        // of them may still equal the pose.
        EXPECT_FALSE(A().m_vPos == c.pos && A().m_vVel == c.vel);
    }
    // F8's velocity is straight ahead for its attitude: along the nose, -z of the body.
    EXPECT_NEAR(A().m_vVel.x / 15.0f * -A().m_mSys.v3.x, 1.0f, 0.01f);
}

TEST_F(AircraftInputControlsTest, TopRowZeroLiftsTo100MetresOnly)
{
    // Starts with non-zero x, z and velocity so that a reset of anything but the height would
    // show.
    A().m_vPos = Vector(7.0f, 2.0f, -5.0f);
    A().m_vVel = Vector(-12.0f, 1.0f, 0.0f);
    KeyboardBase::ms_cKeyBuffer[11] = 1;
    A().KeyboardOptions();
    EXPECT_EQ(A().m_vPos, Vector(7.0f, 100.0f, -5.0f));
    EXPECT_EQ(A().m_vVel, Vector(-12.0f, 1.0f, 0.0f));
}

TEST_F(AircraftInputControlsTest, FCyclesTheForceArrowsOnceAPressBackToHidden)
{
    VisualList &main = g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID];
    VisualList &closeUp = g_pMain->m_pVisualList[CLOSEUP_VISUAL_LIST_ID];
    // Counted before the first press, because the lists may already hold other figures; the steps
    // check only the difference.
    const int nMain = Visuals(main), nCloseUp = Visuals(closeUp);
    ASSERT_EQ(A().m_nShowVectors, 0);
    // The steps run 0 to 1 to 2 and back to 0. Step 1 puts the arrows in the close-up list, step 2
    // moves them to the main list, and step 0 takes them out of both, so arrows left behind by a
    // previous step would make a count too high.
    struct Step {
        int show, mainExtra, closeUpExtra;
    } steps[] = {{1, 0, Aircraft::NUMBER_OF_FORCES}, {2, Aircraft::NUMBER_OF_FORCES, 0}, {0, 0, 0}};
    for (const Step &s : steps) {
        Press(33, 4); // held with repeats: one step
        EXPECT_EQ(A().m_nShowVectors, s.show);
        EXPECT_EQ(Visuals(main), nMain + s.mainExtra) << s.show;
        EXPECT_EQ(Visuals(closeUp), nCloseUp + s.closeUpExtra) << s.show;
        A().KeyboardOptions(); // not held: no step
        EXPECT_EQ(A().m_nShowVectors, s.show);
    }
    EXPECT_EQ(g_pMain->m_bShowCloseUp, 1); // the first step opened the close-up for the arrows
}

TEST_F(AircraftInputControlsTest, USwitchesTheUndercarriageOnceAPress)
{
    // The flag is static and may start either way, so the test compares with the value it finds.
    // The second press also restores it for later tests.
    const bool bType = Aircraft::bUndercarriageType;
    Press(22, 2);
    EXPECT_NE(Aircraft::bUndercarriageType, bType);
    A().KeyboardOptions();
    EXPECT_NE(Aircraft::bUndercarriageType, bType);
    Press(22);
    EXPECT_EQ(Aircraft::bUndercarriageType, bType);
}

TEST_F(AircraftInputControlsTest, F4HoldsTheAircraftOverTheFieldWithTheCameraLookingStraightAtIt)
{
    // The camera starts at height 1, below the 3 at which the aircraft is held, so the first call
    // has to raise it. Its x and z must stay as they are.
    CameraShip &ship = g_pMain->m_pCameraShip[0];
    ship.m_vPos = Vector(-20.0f, 1.0f, 5.0f);
    A().m_vPos = Vector(50.0f, 30.0f, 0.0f);
    A().m_vVel = Vector(-10.0f, 0.5f, 0.0f);
    KeyboardBase::ms_cKeyBuffer[62] = 1;
    A().KeyboardOptions();
    EXPECT_EQ(A().m_vPos, Vector(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(A().m_vVel, Vector(-10.0f, 0.5f, 0.0f)); // velocities unchanged
    EXPECT_EQ(ship.m_bLookUsingVel, 0);
    EXPECT_EQ(ship.m_vPos, Vector(-20.0f, 3.0f, 5.0f)); // raised to the aircraft's height
    ship.m_vPos.y = 8.0f;
    A().KeyboardOptions();
    EXPECT_EQ(ship.m_vPos.y, 8.0f); // already higher: left there
    KeyboardBase::ms_cKeyBuffer[62] = 0;
    // The camera's velocity look comes back only through a call that finds the key up, so this
    // call is needed after the buffer is cleared.
    A().KeyboardOptions();
    EXPECT_EQ(ship.m_bLookUsingVel, 1);
}

TEST_F(AircraftInputControlsTest, ControlOrJoystickButtonFiresOneBulletAFrame)
{
    // Counts the bullets in flight over the whole pool, whichever slots the aircraft picked.
    auto Flying = [this]() {
        int n = 0;
        for (int i = 0; i < Aircraft::NUMBER_OF_BULLETS; ++i)
            n += A().m_pdbBullet[i].m_bFired ? 1 : 0;
        return n;
    };
    ASSERT_EQ(Flying(), 0);
    KeyboardBase::ms_cKeyBuffer[29] = 1;
    A().KeyboardOptions();
    // The key is still down, and unlike the C and F keys it acts again on every call: two calls,
    // two bullets.
    A().KeyboardOptions();
    EXPECT_EQ(Flying(), 2);
    KeyboardBase::ms_cKeyBuffer[29] = 0;
    A().KeyboardOptions();
    EXPECT_EQ(Flying(), 2);
    In().m_pJoystick->m_bA1 = 1;
    A().KeyboardOptions();
    EXPECT_EQ(Flying(), 3);
}

// Same fixture under a name ending in DeathTest, which makes googletest run these tests ahead of
// the others.
class AircraftInputControlsDeathTest : public AircraftInputControlsTest {};

TEST_F(AircraftInputControlsDeathTest, ControllerOutsideTheTableIsAnAssertionFailure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // MAX_CONTROLLER_TYPE is one past the last valid type and -1 one before the first, so both
    // ends of the range check are covered. Each statement dies in a child process, leaving this
    // fixture untouched.
    EXPECT_DEATH(A().SelectController(MAX_CONTROLLER_TYPE), "Assertion failure in File <src/physics/AircraftControls.cpp>");
    EXPECT_DEATH(A().SelectController(static_cast<enControllerType>(-1)), "Assertion failure in File <src/physics/AircraftControls.cpp>");
}

} // namespace
