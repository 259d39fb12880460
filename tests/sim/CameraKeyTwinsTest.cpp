// The camera keys of the main keyboard: each twin, held through the flight's frames, leaves the
// main camera (its ship's place and attitude, its field of view) and the aircraft exactly as its
// keypad key does. A modifier twin (0, 5) is held with the keypad key it modifies.
#include "graphics/Camera.h"
#include "input/CameraKeys.h"
#include "input/KeyboardBase.h"
#include "physics/Aircraft.h"
#include "scene/CameraShip.h"
#include "support/StartedMain.h"

#include <gtest/gtest.h>

namespace {

struct Seen {
    Vector vShip;
    Matrix33 mShip;
    float fFieldOfView;
    float fFocalLength;
    Vector vAircraft;
    unsigned char bFollow, bLookAt;
};

class CameraKeyTwinsTest : public StartedMainTest {
protected:
    // A second of flight from a fresh start with these keys held, the camera following and looking
    // at once, so that each mode key changes the mode.
    Seen Fly(int nKey, int nWith)
    {
        if (main)
            TearDown();
        Start();
        main->m_nDoingIntro = 0;
        CameraShip &ship = main->m_pCameraShip[0];
        ship.m_bFollow = ship.m_bLookAt = 1;
        ship.m_vPos = Vector(20.0f, 5.0f, 10.0f);
        for (int i = 0; i < 60; ++i) {
            KeyboardBase::ms_cKeyBuffer[nKey] = 1;
            if (nWith)
                KeyboardBase::ms_cKeyBuffer[nWith] = 1;
            main->HeartBeat();
        }
        return {ship.m_vPos, ship.m_mSys, main->m_pCamera[0].GetFieldOfView(), main->m_pCamera[0].GetFocalLength(),
                main->m_pAircraft->m_vPos, ship.m_bFollow, ship.m_bLookAt};
    }
};

TEST_F(CameraKeyTwinsTest, EveryTwinActsAsItsKeypadKey)
{
    Fly(kKeyF12, 0); // the first start of the process sets up what lasts across starts
    const Seen still = Fly(kKeyF12, 0); // a key that does nothing
    for (const CameraKeyTwin &t : kCameraKeyTwins) {
        const char *name = KeyNameOfIndex(t.nTwin);
        SCOPED_TRACE(name);
        // The modifiers change what another key does: 0 with 4 moves, 5 with 8 turns slower.
        const int nWith = t.nKeypad == kKeyKeypad0 ? kKeyKeypad4 : t.nKeypad == kKeyKeypad5 ? kKeyKeypad8 : 0;
        const Seen keypad = Fly(t.nKeypad, nWith);
        const Seen twin = Fly(t.nTwin, nWith);
        EXPECT_TRUE(twin.vShip == keypad.vShip) << twin.vShip.x << " " << keypad.vShip.x;
        EXPECT_TRUE(twin.mShip.v1 == keypad.mShip.v1 && twin.mShip.v2 == keypad.mShip.v2 &&
                    twin.mShip.v3 == keypad.mShip.v3);
        EXPECT_EQ(twin.fFieldOfView, keypad.fFieldOfView);
        EXPECT_EQ(twin.fFocalLength, keypad.fFocalLength);
        EXPECT_TRUE(twin.vAircraft == keypad.vAircraft) << "a twin does nothing to the flight";
        EXPECT_EQ(twin.bFollow, keypad.bFollow);
        EXPECT_EQ(twin.bLookAt, keypad.bLookAt);
        // And the keypad key does something, so the comparison shows the twin's effect.
        const bool bMoved = !(keypad.vShip == still.vShip) || !(keypad.mShip.v1 == still.mShip.v1) ||
                            keypad.fFieldOfView != still.fFieldOfView || keypad.bFollow != still.bFollow ||
                            keypad.bLookAt != still.bLookAt;
        EXPECT_TRUE(bMoved) << "the keypad key changed nothing";
    }
}

} // namespace
