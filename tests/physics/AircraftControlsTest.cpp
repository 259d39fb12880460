/*
 * Drives the aircraft's keyboard handling by writing to the shared key buffer and calling
 * KeyboardOptions, then reads back the aircraft, the camera and the visual lists. Keys are pressed
 * in two ways: a Tap is let go by the idle callback and counts as one press, while a key set to 1
 * directly stays down until the test clears it. The buffer is static, so a key left down would
 * carry over into later calls.
 */
#include "support/AircraftWorld.h"
#include "scene/CameraShip.h"

namespace {

class AircraftControlsTest : public AircraftWorld {
protected:
    // A key pressed now and released by the platform while a key wait pumps.
    static void Tap(int nKey)
    {
        KeyboardBase::ms_cKeyBuffer[nKey] = 1;
        // The release is only noted here: the key stays down until ReleaseOnIdle runs, and one key
        // at a time can be pending.
        s_nKeyToRelease = nKey;
    }
    static void ReleaseOnIdle()
    {
        if (s_nKeyToRelease >= 0)
            KeyboardBase::ms_cKeyBuffer[s_nKeyToRelease] = 0;
        s_nKeyToRelease = -1;
    }
    void SetUp() override
    {
        AircraftWorld::SetUp();
        backend.onIdle = ReleaseOnIdle;
    }
    // Static because the idle callback has no fixture object to work on; -1 means that no release
    // is pending.
    static inline int s_nKeyToRelease = -1;
};

TEST_F(AircraftControlsTest, PresetsBindTheInputTableAndCSwitchesTheVariant)
{
    Input &input = *pMain->m_pInput;
    float fMouseX = 0.25f, fMouseY = -0.5f, fThrottle = 0.7f;
    // The axes are bound by address: InputValue reads these locals, and the crash check below
    // writes 0 into fThrottle.
    input.AssociateAxis(ID_MOUSE_AXIS_X, &fMouseX);
    input.AssociateAxis(ID_MOUSE_AXIS_Y, &fMouseY);
    input.AssociateAxis(ID_KEYBOARD_AXIS_0, &fThrottle);
    pAircraft->SelectController(CONTROLLER_MOUSE_AILERON);
    EXPECT_EQ(pAircraft->InputValue(Aircraft::INPUT_AILERON), 0.25f);
    EXPECT_EQ(pAircraft->InputValue(Aircraft::INPUT_RUDDER), 0.0f);
    EXPECT_EQ(pAircraft->InputValue(Aircraft::INPUT_ELEVATOR), -0.5f);
    EXPECT_EQ(pAircraft->InputValue(Aircraft::INPUT_THRUST), 0.7f);

    Tap(46);
    pAircraft->KeyboardOptions();
    EXPECT_EQ(pAircraft->m_nCurrentController, CONTROLLER_MOUSE_RUDDER);
    EXPECT_EQ(pAircraft->InputValue(Aircraft::INPUT_AILERON), 0.0f);
    EXPECT_EQ(pAircraft->InputValue(Aircraft::INPUT_RUDDER), 0.25f);
    Tap(46);
    pAircraft->KeyboardOptions();
    EXPECT_EQ(pAircraft->m_nCurrentController, CONTROLLER_MOUSE_AILERON);
    pAircraft->SelectController(CONTROLLER_JOYSTICK_4AXIS);
    // This preset has no variant to switch to, so the same key must leave it as it is.
    Tap(46);
    pAircraft->KeyboardOptions();
    EXPECT_EQ(pAircraft->m_nCurrentController, CONTROLLER_JOYSTICK_4AXIS);

    // The propeller in the ground closes the keyboard throttle.
    pAircraft->SelectController(CONTROLLER_MOUSE_AILERON);
    pAircraft->m_mSys = Matrix33(1.0f);
    pAircraft->m_vPos = Vector(0.0f, -0.05f, 0.0f);
    pAircraft->CalcCrashForces();
    EXPECT_EQ(fThrottle, 0.0f);
    for (float *&p : pAircraft->m_ppInputAxis)
        p = &fZero; // the table's values go when the test ends
}

TEST_F(AircraftControlsTest, ResetKeysHoldTheirPose)
{
    pAircraft->m_vPos = Vector(10.0f, 20.0f, 30.0f);
    pAircraft->m_vVel = Vector(1.0f, 2.0f, 3.0f);
    KeyboardBase::ms_cKeyBuffer[57] = 1; // Space
    for (int i = 0; i < 3; ++i) {
        // The step can set the aircraft moving again, and the key still held must undo that in
        // each round.
        pAircraft->IntegrationStep(kDt);
        pAircraft->KeyboardOptions();
        EXPECT_TRUE(pAircraft->m_vPos == Vector(0.0f, 0.3f, 0.0f));
        EXPECT_TRUE(pAircraft->m_vVel == Vector(0.0f, 0.0f, 0.0f));
    }
    KeyboardBase::ms_cKeyBuffer[57] = 0;
    KeyboardBase::ms_cKeyBuffer[66] = 1; // F8: the flying start
    pAircraft->KeyboardOptions();
    KeyboardBase::ms_cKeyBuffer[66] = 0;
    EXPECT_TRUE(pAircraft->m_vPos == Vector(300.0f, 50.0f, 0.0f));
    EXPECT_TRUE(pAircraft->m_vVel == Vector(-15.0f, 0.0f, 0.0f));
    EXPECT_TRUE((-pAircraft->m_mSys.v3).ApproxEqual(Vector(-1.0f, 0.0f, 0.0f))); // straight ahead
    KeyboardBase::ms_cKeyBuffer[11] = 1; // 0: 100 m up
    pAircraft->KeyboardOptions();
    KeyboardBase::ms_cKeyBuffer[11] = 0;
    // Only the height is replaced: x keeps the 300 of the flying start.
    EXPECT_EQ(pAircraft->m_vPos.y, 100.0f);
    EXPECT_EQ(pAircraft->m_vPos.x, 300.0f);
}

TEST_F(AircraftControlsTest, FFourHoldsTheAircraftBeforeTheCamera)
{
    CameraShip ship[3];
    pMain->m_pCameraShip = ship;
    ship[0].m_vPos = Vector(6.0f, 1.0f, 6.0f);
    KeyboardBase::ms_cKeyBuffer[62] = 1;
    pAircraft->m_vVel = Vector(1.0f, 0.0f, 0.0f);
    pAircraft->KeyboardOptions();
    EXPECT_TRUE(pAircraft->m_vPos == Vector(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(pAircraft->m_vVel == Vector(1.0f, 0.0f, 0.0f));
    // While the key is held the camera stops looking along the velocity and rises from 1 to the
    // aircraft's height of 3; letting go restores the velocity view.
    EXPECT_EQ(ship[0].m_bLookUsingVel, 0);
    EXPECT_EQ(ship[0].m_vPos.y, 3.0f);
    KeyboardBase::ms_cKeyBuffer[62] = 0;
    pAircraft->KeyboardOptions();
    EXPECT_EQ(ship[0].m_bLookUsingVel, 1);
    // ship is local to this test, so the application must not keep pointing at it.
    pMain->m_pCameraShip = nullptr;
}

TEST_F(AircraftControlsTest, FCyclesTheForceArrowsAndUSwitchesTheLayout)
{
    auto count = [this](enVisualListID id) {
        int n = 0;
        // The null test keeps visuals without a figure from counting while the force figure itself
        // is null.
        for (int i = 0; i < 250; ++i)
            n += pMain->m_pVisualList[id].m_pVisual[i].m_pFig == Force::ms_pFig && Force::ms_pFig != nullptr;
        return n;
    };
    Tap(33);
    pAircraft->KeyboardOptions();
    EXPECT_EQ(pAircraft->m_nShowVectors, 1);
    EXPECT_EQ(count(CLOSEUP_VISUAL_LIST_ID), 21);
    EXPECT_EQ(pMain->m_bShowCloseUp, 1);
    Tap(33);
    pAircraft->KeyboardOptions();
    EXPECT_EQ(count(CLOSEUP_VISUAL_LIST_ID), 0);
    EXPECT_EQ(count(MAIN_VISUAL_LIST_ID), 21);
    Tap(33);
    pAircraft->KeyboardOptions();
    EXPECT_EQ(pAircraft->m_nShowVectors, 0);
    EXPECT_EQ(count(MAIN_VISUAL_LIST_ID), 0);

    Tap(22);
    pAircraft->KeyboardOptions();
    // Straight ahead is -m_mSys.v3, so negative z lies in front: this press puts the third wheel
    // 0.2 ahead, the next one 0.5 behind.
    EXPECT_TRUE(pAircraft->m_pvfF[Aircraft::FORCE_WHEEL + 2].m_vPos == Vector(0.0f, -0.2f, -0.2f));
    Tap(22);
    pAircraft->KeyboardOptions();
    EXPECT_TRUE(pAircraft->m_pvfF[Aircraft::FORCE_WHEEL + 2].m_vPos == Vector(0.0f, -0.01f, 0.5f));
}

} // namespace
