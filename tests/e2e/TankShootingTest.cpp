// Shooting a tank as a pilot does, with the program started headless: J puts the tanks on the
// field, Left Control fires. One tank stands in front of the parked trainer, in the bullets' path,
// and is thrown into the air; one beside the path is not.
#include "sim/Main.h"
#include "input/KeyCodes.h"
#include "physics/Aircraft.h"
#include "support/StartedMain.h"
#include "ui/FSMenu.h"

#include <gtest/gtest.h>

namespace {

class TankShootingTest : public StartedMainTest {};

TEST_F(TankShootingTest, BulletsFiredAtATankThrowItIntoTheAir)
{
    Start("0.2 key tap J\n"      // the tanks onto the field
          "0.5 key down LCTRL\n" // fire for a little under half a second
          "0.9 key up LCTRL\n"
          "1.3 key tap ESC\n"); // back to the menu while the tank is still up
    Aircraft &aircraft = *main->m_pAircraft;
    const Vector vNose = -aircraft.m_mSys.v3, vRight = aircraft.m_mSys.v1;
    // A tank on the ground at metres ahead of the nose and to its right, standing still.
    auto Place = [&](Tank &tank, float fAhead, float fRight) {
        tank.m_vPos = aircraft.m_vPos + vNose * fAhead + vRight * fRight;
        tank.m_vPos.y = 0.0f;
        tank.m_vTarget = tank.m_vPos;
    };
    Tank &ahead = main->m_pdbTank[0], &beside = main->m_pdbTank[1];
    Place(ahead, 15.0f, 0.0f);
    Place(beside, 15.0f, 6.0f); // out of the bullets' reach of 2 m

    EXPECT_EQ(FSMenu::MenuMainLoop(), GO_TO_INITIAL_MENU);
    EXPECT_GT(ahead.m_vPos.y, 1.0f) << "thrown up by the hit";
    EXPECT_GT(ahead.m_vVelAng.Magnitude(), 1.0f) << "and spinning";
    EXPECT_LT(beside.m_vPos.y, 0.1f) << "the tank beside the bullets' path still stands on the ground";
}

} // namespace
