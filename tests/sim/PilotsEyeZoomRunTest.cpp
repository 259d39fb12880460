// The pilot's-eye zoom in the flight's frame: the trainer, seen from behind and below against the
// sky, drawn on the page at the size the zoom holds it, with the zoom on and off; the follow
// camera and the intro keep the camera's own field; the zoom keys scale the size.
#include "graphics/Camera.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "physics/Aircraft.h"
#include "scene/CameraShip.h"
#include "support/StartedMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class PilotsEyeZoomRunTest : public StartedMainTest {
protected:
    // A fresh start with the trainer d metres from the main camera, 12 degrees up (the ground out of
    // the view, and the picture hardly stretched across as a camera looking up stretches it), its nose
    // pointing away; one frame of flight drawn.
    void Place(float fDistance, bool bZoom)
    {
        if (main)
            TearDown();
        Start();
        main->m_nDoingIntro = 0;
        main->m_zoom.m_bOn = bZoom ? 1 : 0;
        CameraShip &ship = main->m_pCameraShip[0];
        Aircraft &a = *main->m_pAircraft;
        a.ResetPose(Vector(0.0f, -1.5707963705062866f, 0.0f));
        a.m_vPos = ship.m_vPos + fDistance * Vector(-std::cos(0.2094f), std::sin(0.2094f), 0.0f);
        ship.LookAtTarget();
        main->HeartBeat();
    }
    // The model's width on the page just drawn: the extent across of its colours (yellow, white,
    // light red, light cyan) about the middle of the view, where nothing else is drawn.
    int DrawnWidth()
    {
        const int page = Scr().ActivePage();
        int nLeft = 640, nRight = -1;
        for (int y = 100; y < 250; ++y)
            for (int x = 160; x < 480; ++x) {
                const int c = Scr().Pixel(page, x, y);
                if (c == 14 || c == 15 || c == 12 || c == 11) {
                    nLeft = std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                }
            }
        return nRight < 0 ? 0 : nRight - nLeft + 1;
    }
    float SpanPixels(float fDistance) { return main->m_pCamera[0].GetFocalLength() * 0.96f / fDistance; }
};

TEST_F(PilotsEyeZoomRunTest, TheTrainersSpanAt50100And200MetresWithTheZoomOnAndOff)
{
    struct Case {
        float fDistance;
        bool bZoom;
        float fPixels; // focal length x span / distance
    } cases[] = {
        {50.0f, true, 40.0f},  {100.0f, true, 40.0f},  {200.0f, true, 40.0f},
        {50.0f, false, 19.4f}, {100.0f, false, 9.7f},  {200.0f, false, 4.86f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fDistance << " m, zoom " << (c.bZoom ? "on" : "off"));
        Place(c.fDistance, c.bZoom);
        Frame *pFrame = main->m_pCamera[0].GetFrame();
        EXPECT_NEAR((main->m_pAircraft->m_vPos - pFrame->m_vPos).Magnitude(), c.fDistance, 0.01f);
        EXPECT_NEAR(SpanPixels(c.fDistance), c.fPixels, 0.05f);
        // As drawn: the wing tips a pixel or two wider than the span's line.
        EXPECT_NEAR(DrawnWidth(), c.fPixels, 3.0f);
        EXPECT_FLOAT_EQ(main->m_pCamera[0].GetFieldOfView(), 0.61086524f) << "the camera's own field stays";
    }
}

TEST_F(PilotsEyeZoomRunTest, FollowingTheIntroAndTheOwnZoomKeysKeepTheCamerasOwnField)
{
    Place(100.0f, true);
    main->m_pCameraShip[0].m_bFollow = 1; // keypad /: following, the zoom rests
    main->HeartBeat();
    EXPECT_FLOAT_EQ(main->m_pCamera[0].GetFocalLength(), 319.0f / std::tan(0.61086524f / 2.0f));

    Place(100.0f, true);
    main->m_nDoingIntro = 100; // the camera flies in
    main->HeartBeat();
    EXPECT_FLOAT_EQ(main->m_pCamera[0].GetFocalLength(), 319.0f / std::tan(main->m_pCamera[0].GetFieldOfView() / 2.0f));
}

TEST_F(PilotsEyeZoomRunTest, PageUpAndDownScaleTheSizeTheModelIsHeldAt)
{
    Place(100.0f, true);
    for (int i = 0; i < 23; ++i) { // 1.03 ^ 23: about twice the size
        KeyboardBase::ms_cKeyBuffer[kKeyPageUp] = 1;
        main->HeartBeat();
    }
    KeyboardBase::ms_cKeyBuffer[kKeyPageUp] = 0;
    main->HeartBeat();
    const float fDistance = (main->m_pAircraft->m_vPos - main->m_pCamera[0].GetFrame()->m_vPos).Magnitude();
    EXPECT_NEAR(SpanPixels(fDistance), 40.0f * std::pow(1.03f, 23.0f), 0.5f);
    EXPECT_FLOAT_EQ(main->m_pCamera[0].GetFieldOfView(), 0.61086524f) << "the camera's own field stays";
    KeyboardBase::ms_cKeyBuffer[kKeyPageDown] = 1;
    KeyboardBase::ms_cKeyBuffer[kKeyPageUp] = 1;
    main->HeartBeat(); // both: the size back to 40
    KeyboardBase::ms_cKeyBuffer[kKeyPageDown] = KeyboardBase::ms_cKeyBuffer[kKeyPageUp] = 0;
    EXPECT_FLOAT_EQ(main->m_zoom.m_fTargetPixels, 40.0f);
}

} // namespace
